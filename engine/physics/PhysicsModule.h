// PhysicsModule: plugs physics into the engine. install() creates the game's PhysicsWorld,
// registers the collider and body component types for templates, and steps the world on
// scaled time in Phase::Physics (contact and trigger callbacks run right after the step).
// Registered types: "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
// "RigidBody" (parameters in each class's header).
#pragma once

namespace engine {

class Engine;
class PhysicsWorld;

class PhysicsModule {
 public:
  // Once per engine run; a later call replaces the world (colliders rejoin when next enabled).
  static void install(Engine& engine);
  // The world install() created; nullptr before.
  static PhysicsWorld* world();
  // Registers the component types (install does it; tests that only build templates may too).
  static void registerComponents();
};

}  // namespace engine
