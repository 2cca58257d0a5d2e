// CollisionMesh: triangles for a mesh collider, in the collider node's local space. Shared
// between colliders (a template's instances all point at one mesh); never changed once built.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/Math.h"

namespace engine {

struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
