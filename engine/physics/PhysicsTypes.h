// Value types of the physics queries and callbacks: what a ray hit, which colliders a query
// may see, and what a contact reports. Plain engine types; no Bullet type appears here.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"

namespace engine {

class Collider;
class Node;

// Which colliders a ray or overlap query considers. Queries filter by the mask only; the
// layer collision matrix never applies to them.
struct QueryFilter {
  uint32_t layerMask = 0xFFFFFFFFu;  // bit n admits colliders on layer n
  bool includeTriggers = false;      // trigger volumes are skipped unless asked for
  const Node* ignoreRoot = nullptr;  // colliders on this node or below it are skipped (the caster)
};

// One ray hit. The node is the collider's own node.
struct RaycastHit {
  Collider* collider = nullptr;
  Node* node = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};      // surface normal at the point, facing the ray's origin side
  float distance = 0.f;  // from the ray's origin to the point
};

// A collision that started this physics step, as seen by one of the two colliders.
struct Contact {
  Collider* self = nullptr;   // the collider whose callback runs
  Collider* other = nullptr;  // the collider it touched
  Vec3 point{0.f};            // where the touch is, on the other collider's surface
  Vec3 normal{0.f};           // unit normal pointing from `other` towards `self`
  float relativeSpeed = 0.f;  // speed of the two bodies relative to each other just before the touch
};

}  // namespace engine
