// NavModule: plugs navigation into the engine. install() creates the game's NavWorld,
// registers the "NavAgent" component type for templates, and updates the agents on scaled
// time in Phase::Navigation. Stage loading builds the stage's mesh with NavMeshBuilder and
// hands it to NavModule::world()->setMesh() before the scene's "loaded" callback.
#pragma once

namespace engine {

class Engine;
class NavWorld;

class NavModule {
 public:
  // Once per engine run; a later call replaces the world (agents rejoin when next enabled).
  static void install(Engine& engine);
  // The world install() created; nullptr before.
  static NavWorld* world();
  static void registerComponents();
};

}  // namespace engine
