/*
 * Collects ground triangles and obstacle boxes in the flat lists that the mesh builder reads. Each
 * call appends its own vertices and shares none with earlier calls.
 */
#include "engine/nav/NavMeshInput.h"

namespace engine {

void NavMeshInput::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavMeshInput::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Splits along the diagonal a-c: with base 4, the triangles are 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavMeshInput::addGround(const Vec3& centre, float sizeX, float sizeZ) {
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  addQuad(centre + Vec3(-hx, 0, -hz), centre + Vec3(-hx, 0, hz), centre + Vec3(hx, 0, hz), centre + Vec3(hx, 0, -hz));
}

void NavMeshInput::addObstacle(const Vec3& centre, const Vec3& size, float yawDegrees) {
  // Takes full sizes and stores halves; abs accepts negative ones, so -2 becomes 1.
  obstacles.push_back(NavBox{centre, glm::abs(size) * 0.5f, yawDegrees});
}

}  // namespace engine
