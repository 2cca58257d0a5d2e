// SphereCollider: a sphere around the collider's centre (a non-uniform node scale uses its
// largest axis). Template type "SphereCollider":
//   {"type": "SphereCollider", "radius": 0.5, "center": [0, 0, 0], "isTrigger": false,
//    "friction": 0.6, "restitution": 0}
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : _radius(radius) {}
  const char* typeName() const override { return "SphereCollider"; }
  float radius() const { return _radius; }
  void setRadius(float radius);

 protected:
  void describeShape(ColliderShape& out) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
