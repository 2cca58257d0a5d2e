/*
 * Describes a sphere to the collider base and signals shapeChanged() when its radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::setRadius(float radius) {
  _radius = radius;
  shapeChanged();
}

void SphereCollider::describeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Sphere;
  // A radius of -0.5 is described as 0.5.
  out.radius = std::fabs(_radius);
}

}  // namespace engine
