// BoxCollider: an oriented box around the collider's centre. Template type "BoxCollider":
//   {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": false,
//    "friction": 0.6, "restitution": 0}
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size) : _size(size) {}
  const char* typeName() const override { return "BoxCollider"; }
  // Full edge lengths in the node's local units.
  const Vec3& size() const { return _size; }
  void setSize(const Vec3& size);

 protected:
  void describeShape(ColliderShape& out) const override;

 private:
  Vec3 _size{1.f};
};

}  // namespace engine
