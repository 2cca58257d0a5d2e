// ColliderBody: the Bullet side of one collider in a world (shape, collision object, cached
// node state, trigger contents). Internal to the physics module; nothing outside
// engine/physics includes this header.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class RigidBody;

struct ColliderBody {
  std::shared_ptr<const CollisionMesh> mesh;              // kept alive for the triangle array
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;  // views into `mesh`
  std::unique_ptr<btBvhTriangleMeshShape> meshBase;       // unscaled tree of a scaled mesh
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btCollisionObject, btGhostObject or btRigidBody
  btRigidBody* rigid = nullptr;               // `object` as a rigid body, when a RigidBody drives it
  bool dynamic = false;                       // simulated: the body moves the node
  ColliderShape desc;                         // the shape it was built from
  bool trigger = false;                       // trigger flags applied to the object
  Vec3 scale{1.f};                            // node world scale the shape was built for
  Vec3 offset{0.f};                           // collider centre × scale, in node space
  uint64_t nodeVersion = 0;                   // node transform version last applied or written
  int layer = 0;
  int32_t listIndex = -1;     // position in the world's followers or dynamics list
  int32_t triggerIndex = -1;  // position in the world's trigger list
  btVector3 preVelocity{0, 0, 0};
  uint32_t queryStamp = 0;
  std::vector<uint64_t> inside;      // triggers: colliders inside at the last check (slot << 32 | serial)
  std::vector<uint64_t> insideNext;  // scratch for the next check

  // Makes the shape for the collider at the node's present scale; false when the shape is
  // empty (a mesh with no triangles).
  bool buildShape(const ColliderShape& desc, const Vec3& worldScale);
  // Makes the collision object of the right kind (static/kinematic follower, trigger, body).
  void buildObject(Collider& owner, RigidBody* body);
  // World transform of the object for a node pose.
  btTransform objectTransform(const Vec3& nodePosition, const Quat& nodeRotation) const;
  // Node pose for the object's present transform.
  void nodePose(Vec3& position, Quat& rotation) const;
  // Mass and inertia of a dynamic body from its settings and shape.
  void applyMass(const RigidBody& body);
  // Sets or clears the object's trigger flags (no contact response).
  void applyTriggerFlags(bool on);
};

// What the physics internals outside PhysicsWorld (query callbacks) read of a collider.
struct ColliderAccess {
  static ColliderBody* body(const Collider& c) { return c._body.get(); }
  static int32_t slot(const Collider& c) { return c._slot; }
  static uint32_t serial(const Collider& c) { return c._serial; }
};

// Non-zero, positive world scale (a zero scale would make a degenerate shape).
Vec3 safeScale(const Vec3& s);

}  // namespace engine
