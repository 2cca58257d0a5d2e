/*
 * Passes a collider's life cycle and setting changes on to its PhysicsWorld. Enabling attaches it
 * to the current world, disabling parks its object there, and destruction has the world destroy
 * it. Shape and centre changes rebuild the object, while trigger, friction and restitution changes
 * are applied to the existing one.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (_physics) _physics->destroy(*this);
}

void Collider::onEnable() {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) {
    static LogOnce noWorld;
    noWorld.warn("Physics", "no physics world; colliders stay out of physics (first: ", node().name(), ")");
    return;
  }
  w->attach(*this);
}

void Collider::onDisable() {
  // Relies on _physics being set whenever _inWorld is true, as worldBounds() does too.
  if (_inWorld) _physics->park(*this);
}

void Collider::rebuild() {
  if (!_physics) return;
  // A parked object is simply dropped; the next enable builds it with the new settings.
  if (!_inWorld)
    _physics->destroy(*this);
  else
    _physics->rebuild(*this);
}

void Collider::shapeChanged() { rebuild(); }

void Collider::setTrigger(bool trigger) {
  if (_trigger == trigger) return;
  _trigger = trigger;
  if (_physics) _physics->applyTrigger(*this);
}

void Collider::setCenter(const Vec3& center) {
  _center = center;
  rebuild();
}

void Collider::setFriction(float friction) {
  _friction = friction;
  // Without an object the stored value is enough: ColliderBody::buildObject() reads it when it
  // makes one.
  if (_body && _body->object) _body->object->setFriction(friction);
}

void Collider::setRestitution(float restitution) {
  _restitution = restitution;
  if (_body && _body->object) _body->object->setRestitution(restitution);
}

void Collider::ignoreCollisionWith(const Collider& other) {
  // Does nothing when either side has no physics object yet, or when a collider is given itself.
  if (!_body || !_body->object || !other._body || !other._body->object || &other == this) return;
  const btCollisionObject* o = other._body->object.get();
  _body->object->setIgnoreCollisionCheck(o, true);
  _ignored.push_back(o);
  if (_physics) _physics->noteChange();
}

void Collider::clearIgnoredCollisions() {
  if (_body && _body->object)
    for (const void* o : _ignored) _body->object->setIgnoreCollisionCheck(static_cast<const btCollisionObject*>(o), false);
  _ignored.clear();
  if (_physics) _physics->noteChange();
}

RigidBody* Collider::attachedRigidBody() const { return node().getComponent<RigidBody>(); }

bool Collider::worldBounds(Vec3& min, Vec3& max) const {
  if (!_inWorld) return false;
  // Node moves made since the last step must reach the object first, or the bounds would belong to
  // the old pose.
  _physics->syncTransforms();
  btVector3 a, b;
  _body->shape->getAabb(_body->object->getWorldTransform(), a, b);
  min = toVec3(a);
  max = toVec3(b);
  return true;
}

}  // namespace engine
