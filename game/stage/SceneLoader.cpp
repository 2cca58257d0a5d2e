/*
 * Turns a scene name into a node tree in one pass: load the layout, build the nodes while
 * collecting navigation input, build the navigation mesh, then hand it to the navigation world. A
 * missing or broken layout throws, while a missing navigation mesh is only logged and the scene is
 * still returned. The layout becomes the current one only after its nodes are built.
 */
#include "game/stage/SceneLoader.h"

#include <exception>

#include "engine/app/ContentError.h"
#include "engine/app/Log.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"
#include "game/stage/SceneLayout.h"

std::unique_ptr<engine::Node> SceneLoader::Build(const std::string& name, SceneLoadReport* report) {
  // A scene that cannot be built is a content fault: the run stops (status 3) rather than
  // playing a stage in a void.
  auto layout = SceneLayout::Load("Scenes/" + name);
  if (!layout) throw engine::ContentError("Scenes/" + name + ".json", "the scene layout is missing or cannot be read");
  auto root = std::make_unique<engine::Node>(name);
  engine::NavMeshInput input;
  try {
    layout->Build(*root, &input);
  } catch (const engine::ContentError&) {
    throw;
  } catch (const std::exception& e) {
    throw engine::ContentError(layout->Source(), e.what());
  }
  engine::NavBuildResult nav;
  if (input.empty()) {
    engine::Log::error("Scene", layout->Source(), ": the scene has no walkable ground");
  } else {
    nav = SceneLayout::BuildNavMesh(input, layout->NavSettings());
    if (!nav.mesh) engine::Log::error("Scene", layout->Source(), ": no navigation mesh: ", nav.error);
  }
  if (engine::NavWorld* world = engine::NavModule::world()) world->setMesh(nav.mesh);
  _current = layout;
  if (report) {
    report->layout = layout;
    // Moved last, because setMesh above still reads nav.mesh.
    report->nav = std::move(nav);
  }
  return root;
}
