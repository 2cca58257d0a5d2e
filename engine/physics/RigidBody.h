// RigidBody: makes the collider on the same node a physics-driven body (bullets, rockets,
// barrel fragments). The body moves its node after every physics step; when the game moves
// the node itself (a pool placing an object), the body is teleported there before the next
// step or query, keeping its velocity. A kinematic body follows its node like a plain
// collider but pushes dynamic bodies. Angular values are degrees.
// Template type "RigidBody":
//   {"type": "RigidBody", "mass": 1, "drag": 0, "angularDrag": 0.05, "useGravity": true,
//    "isKinematic": false, "continuous": false}
// drag and angularDrag are the fractions of speed lost per second (0..1). "continuous" turns
// on swept collision so fast bodies (rockets) cannot pass through thin walls.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct ColliderBody;

class RigidBody : public Component {
 public:
  RigidBody() = default;
  const char* typeName() const override { return "RigidBody"; }

  float mass() const { return _mass; }
  void setMass(float mass);
  float drag() const { return _drag; }
  void setDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void setAngularDrag(float drag);
  bool useGravity() const { return _useGravity; }
  void setUseGravity(bool on);
  bool isKinematic() const { return _kinematic; }
  void setKinematic(bool on);
  bool continuous() const { return _continuous; }
  void setContinuous(bool on);

  // The collider this body drives (the first collider on the node), or nullptr.
  Collider* collider() const;
  // True while the body is simulated (enabled, not kinematic, its collider in a world).
  bool simulated() const;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  // Degrees per second about each axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& degreesPerSecond);
  // Pose of the body (its node's pose; the collider's centre offset is handled inside).
  Vec3 position() const;
  Quat rotation() const;
  // Sets the orientation of the body and its node at once, keeping velocities.
  void setRotation(const Quat& q);
  void setPosition(const Vec3& p);

  // A force acting for one physics step (mass × acceleration).
  void addForce(const Vec3& force);
  // An instant change of momentum.
  void addImpulse(const Vec3& impulse);
  // A blast at `centre`: pushes the body away from a point `upwardsModifier` below the centre,
  // with `force` falling linearly to zero at `radius` (measured to the nearest point of the
  // body's bounds), acting for one physics step. No effect outside the radius.
  void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0.f);

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  friend class PhysicsWorld;
  friend class Collider;
  void pushSettings();
  ColliderBody* liveBody() const;

  float _mass = 1.f;
  float _drag = 0.f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _kinematic = false;
  bool _continuous = false;
  // Kept while not simulated, applied when the body enters the world.
  Vec3 _velocity{0.f};
  Vec3 _angularVelocity{0.f};
};

}  // namespace engine
