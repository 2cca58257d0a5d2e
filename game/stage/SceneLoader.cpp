#include "game/stage/SceneLoader.h"

#include <exception>

#include "engine/app/Log.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"
#include "game/stage/SceneLayout.h"

std::unique_ptr<engine::Node> SceneLoader::Build(const std::string& name, SceneLoadReport* report) {
  auto layout = SceneLayout::Load("Scenes/" + name);
  if (!layout) return nullptr;
  auto root = std::make_unique<engine::Node>(name);
  engine::NavMeshInput input;
  try {
    layout->Build(*root, &input);
  } catch (const std::exception& e) {
    engine::Log::error("Scene", e.what());
    return nullptr;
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
    report->nav = std::move(nav);
  }
  return root;
}
