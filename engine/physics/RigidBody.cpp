/*
 * Drives the Bullet body held by the node's collider and keeps mass, flags and velocities here for
 * when there is no simulated one. Setters store their value first, then pass it on if liveBody()
 * finds a body; forces without one are dropped. Changes between dynamic and not go through the
 * collider's rebuild(), with the velocities saved beforehand.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace

Collider* RigidBody::collider() const { return node().getComponent<Collider>(); }

// Settings made before the body is live (a template's factory) are applied when it joins.
ColliderBody* RigidBody::liveBody() const {
  if (!isActiveAndEnabled()) return nullptr;
  const Collider* c = collider();
  // A kinematic body also yields null here, so its velocity setters only store and forces do
  // nothing.
  return c && c->_inWorld && c->_body->dynamic ? c->_body.get() : nullptr;
}

bool RigidBody::simulated() const { return liveBody() != nullptr; }

void RigidBody::onEnable() {
  // The collider may have joined the world before this body was enabled.
  Collider* c = collider();
  // In a matching body dynamic is the opposite of _kinematic, so equality means the wrong kind: a
  // non-kinematic body on a static collider gives false == false and rebuilds.
  if (c && c->_inWorld && (!c->_body->rigid || c->_body->dynamic == _kinematic)) c->rebuild();
}

void RigidBody::onDisable() {
  // A body switched off on a live node leaves its collider following the node.
  Collider* c = collider();
  if (c && c->_inWorld && node().activeInHierarchy()) {
    if (c->_body->dynamic) {
      // Read before rebuild(), while the old body still holds the motion; velocity() answers from
      // these fields once nothing is simulated.
      _velocity = toVec3(c->_body->rigid->getLinearVelocity());
      _angularVelocity = toVec3(c->_body->rigid->getAngularVelocity()) * kRadToDeg;
    }
    c->rebuild();
  }
}

void RigidBody::pushSettings() {
  // A non-null liveBody() also guarantees that collider() is non-null and in a world.
  if (liveBody()) collider()->_physics->refreshBody(*collider());
}

void RigidBody::setMass(float mass) {
  _mass = mass;
  pushSettings();
}
void RigidBody::setDrag(float drag) {
  _drag = drag;
  pushSettings();
}
void RigidBody::setAngularDrag(float drag) {
  _angularDrag = drag;
  pushSettings();
}
void RigidBody::setUseGravity(bool on) {
  _useGravity = on;
  pushSettings();
}
void RigidBody::setContinuous(bool on) {
  _continuous = on;
  pushSettings();
}

void RigidBody::setKinematic(bool on) {
  if (_kinematic == on) return;
  _kinematic = on;
  // While disabled only the flag changes; onEnable() compares it with the body later.
  if (!isActiveAndEnabled()) return;
  Collider* c = collider();
  if (c && c->_inWorld) {
    if (c->_body->dynamic) {
      _velocity = toVec3(c->_body->rigid->getLinearVelocity());
      _angularVelocity = toVec3(c->_body->rigid->getAngularVelocity()) * kRadToDeg;
    }
    c->rebuild();
  }
}

Vec3 RigidBody::velocity() const {
  if (ColliderBody* b = liveBody()) return toVec3(b->rigid->getLinearVelocity());
  return _velocity;
}

void RigidBody::setVelocity(const Vec3& v) {
  _velocity = v;
  if (ColliderBody* b = liveBody()) {
    b->rigid->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a new velocity needs a wake-up to take effect.
    b->rigid->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (ColliderBody* b = liveBody()) return toVec3(b->rigid->getAngularVelocity()) * kRadToDeg;
  return _angularVelocity;
}

void RigidBody::setAngularVelocity(const Vec3& degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (ColliderBody* b = liveBody()) {
    // Bullet works in radians: 180 degrees per second is passed as about 3.14.
    b->rigid->setAngularVelocity(toBt(degreesPerSecond * kDegToRad));
    b->rigid->activate(true);
  }
}

Vec3 RigidBody::position() const { return node().position(); }
Quat RigidBody::rotation() const { return node().rotation(); }

void RigidBody::setRotation(const Quat& q) {
  node().setRotation(q);
  if (liveBody()) collider()->_physics->teleport(*collider());
}

void RigidBody::setPosition(const Vec3& p) {
  node().setPosition(p);
  if (liveBody()) collider()->_physics->teleport(*collider());
}

void RigidBody::addForce(const Vec3& force) {
  ColliderBody* b = liveBody();
  if (!b) return;
  // Applied at once as force times step, so the number of sub-steps that follow does not matter:
  // force 60 at a 1/60 step is an impulse of 1.
  b->rigid->applyCentralImpulse(toBt(force * collider()->_physics->fixedTimeStep()));
  b->rigid->activate(true);
}

void RigidBody::addImpulse(const Vec3& impulse) {
  ColliderBody* b = liveBody();
  if (!b) return;
  b->rigid->applyCentralImpulse(toBt(impulse));
  b->rigid->activate(true);
}

void RigidBody::addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier) {
  ColliderBody* body = liveBody();
  if (!body) return;
  Collider* c = collider();
  // A node moved since the last step must reach the body before its bounds and centre are read.
  c->_physics->syncTransforms();
  btRigidBody* rb = body->rigid;
  btVector3 lo, hi;
  body->shape->getAabb(rb->getWorldTransform(), lo, hi);
  // A centre inside the bounds clamps to itself, giving distance 0 and full force.
  const Vec3 nearest = glm::clamp(centre, toVec3(lo), toVec3(hi));
  const float distance = glm::length(nearest - centre);
  if (radius > 0.f && distance > radius) return;
  // With radius 4 and distance 1 the factor is 0.75; a radius of zero or less means no limit and
  // no falloff.
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  const Vec3 com = toVec3(rb->getCenterOfMassPosition());
  // The blast seems to come from below its centre, so pieces are thrown upwards.
  Vec3 dir = normalizeSafe(com - (centre - kUp * upwardsModifier));
  if (dir == Vec3(0.f)) dir = kUp;
  const Vec3 impulse = dir * (force * falloff * c->_physics->fixedTimeStep());
  // The offset is relative to the centre of mass, so an off-centre hit also spins the body.
  rb->applyImpulse(toBt(impulse), toBt(nearest - com));
  rb->activate(true);
}

}  // namespace engine
