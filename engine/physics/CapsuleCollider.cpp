/*
 * Keeps a capsule's sizes and axis; each setter stores its value, then has the physics object
 * rebuilt through shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <cassert>
#include <cmath>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
  _radius = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  _height = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
  // With NDEBUG the assert is gone; ColliderBody::buildShape() then clamps the axis to 0..2.
  assert(direction >= 0 && direction <= 2 && "CapsuleCollider: direction is 0 (x), 1 (y) or 2 (z)");
  _direction = direction;
  shapeChanged();
}

void CapsuleCollider::describeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Capsule;
  out.radius = std::fabs(_radius);
  out.height = std::fabs(_height);
  out.axis = _direction;
}

}  // namespace engine
