// Collider: the physics shape of a node (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider). While enabled on an active node it is part of the current PhysicsWorld, on
// its node's layer. Without a RigidBody on the same node it follows the node: the world picks
// up node moves (agents, animated bones, the game placing things) before every query and
// every step. With a RigidBody the body moves the node instead.
//
// A trigger collider (isTrigger) has no solid contacts and is skipped by queries unless they
// ask for triggers. It reports non-trigger colliders on layers it collides with (layer
// matrix) entering and leaving it; static, agent-moved and physics-driven colliders alike.
// Callbacks run on the main thread after the physics step; a callback whose collider (or the
// other collider) was disabled earlier in the same step is skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Math.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct ColliderBody;
struct ColliderAccess;

// The shape a concrete collider describes; sizes in the node's local units (the node's world
// scale is applied on top).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};                     // box
  float radius = 0.5f;                        // sphere, capsule
  float height = 2.f;                         // capsule: full height, both caps included
  int axis = 1;                               // capsule: 0 = x, 1 = y, 2 = z
  std::shared_ptr<const CollisionMesh> mesh;  // mesh
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return _trigger; }
  // May change at any time (a rocket turns its collider into a trigger at its first contact).
  void setTrigger(bool trigger);
  // Offset of the shape from the node, in the node's local space.
  const Vec3& center() const { return _center; }
  void setCenter(const Vec3& center);
  float friction() const { return _friction; }
  void setFriction(float friction);
  float restitution() const { return _restitution; }
  void setRestitution(float restitution);

  // No contact between this collider and `other` (no solid response, no callback, no swept
  // stop) until clearIgnoredCollisions(); a rocket leaves the post it is launched from inside
  // this way. Only this side keeps the list, so `other` may be destroyed meanwhile. Both must
  // be in a world; rebuilding either physics object forgets it.
  void ignoreCollisionWith(const Collider& other);
  // Room for n ignored colliders at once, made ahead of play.
  void reserveIgnored(size_t n) { _ignored.reserve(n); }
  void clearIgnoredCollisions();
  // The rigid body on this collider's node (enabled or not), or nullptr.
  RigidBody* attachedRigidBody() const;
  // True while the collider takes part in physics (enabled, on an active node, a world present).
  bool inWorld() const { return _inWorld; }
  // World bounds of the shape as the physics world sees it; false when not in a world.
  bool worldBounds(Vec3& min, Vec3& max) const;

  // A non-trigger collider started / stopped overlapping this trigger. A collider that is
  // disabled or destroyed while inside leaves without an exit call.
  void setOnTriggerEnter(std::function<void(Collider& other)> fn) { _onTriggerEnter = std::move(fn); }
  void setOnTriggerExit(std::function<void(Collider& other)> fn) { _onTriggerExit = std::move(fn); }
  // This collider started touching another one (solid contacts; at least one side is a body).
  void setOnCollisionEnter(std::function<void(const Contact&)> fn) { _onCollisionEnter = std::move(fn); }
  bool hasTriggerListener() const { return _onTriggerEnter || _onTriggerExit; }
  bool hasCollisionListener() const { return static_cast<bool>(_onCollisionEnter); }

 protected:
  // Fills in the shape; called whenever the physics object is (re)built.
  virtual void describeShape(ColliderShape& out) const = 0;
  // Concrete colliders call this after a size change so the physics shape is rebuilt.
  void shapeChanged();

  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend struct ColliderAccess;
  // Rebuilds the physics object in place (same identity for contacts and triggers).
  void rebuild();

  Vec3 _center{0.f};
  bool _trigger = false;
  float _friction = 0.6f;
  float _restitution = 0.f;
  std::function<void(Collider&)> _onTriggerEnter;
  std::function<void(Collider&)> _onTriggerExit;
  std::function<void(const Contact&)> _onCollisionEnter;

  // The world holding this collider's physics object. A disabled collider keeps its object,
  // parked outside every query and contact, so a pooled object is reused without rebuilding.
  PhysicsWorld* _physics = nullptr;
  bool _inWorld = false;
  int32_t _slot = -1;
  uint32_t _serial = 0;
  std::unique_ptr<ColliderBody> _body;
  std::vector<const void*> _ignored;  // the other sides' physics objects (compared, never used)
};

}  // namespace engine
