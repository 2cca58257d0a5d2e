// CapsuleCollider: a capsule along one local axis of the node, centred on the collider's
// centre; the height counts both caps. Template type "CapsuleCollider":
//   {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "direction": 1 (0 x, 1 y, 2 z),
//    "center": [0, 0, 0], "isTrigger": false, "friction": 0.6, "restitution": 0}
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1) : _radius(radius), _height(height), _direction(direction) {}
  const char* typeName() const override { return "CapsuleCollider"; }
  float radius() const { return _radius; }
  float height() const { return _height; }
  int direction() const { return _direction; }
  void setRadius(float radius);
  void setHeight(float height);
  // 0 = x, 1 = y, 2 = z.
  void setDirection(int direction);

 protected:
  void describeShape(ColliderShape& out) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.f;
  int _direction = 1;
};

}  // namespace engine
