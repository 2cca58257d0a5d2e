/*
 * Keeps a box's full edge lengths and describes them as positive half extents, so (2, -4, 1)
 * becomes (1, 2, 0.5).
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
  _size = size;
  shapeChanged();
}

void BoxCollider::describeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Box;
  out.halfExtents = glm::abs(_size) * 0.5f;
}

}  // namespace engine
