// NavMeshInput: what a stage's navigation mesh is built from: triangles of walkable ground
// (streets, yards, ramps; any winding) and obstacle boxes (buildings, walls, parked cars).
// Obstacles are solid: nothing inside or on top of them is walkable, and agents keep their
// radius away from their sides. A closed building is one box.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/Math.h"

namespace engine {

struct NavBox {
  Vec3 centre{0.f};
  Vec3 halfExtents{0.5f};
  float yaw = 0.f;  // degrees about the up axis
};

struct NavMeshInput {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per ground triangle
  std::vector<NavBox> obstacles;

  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // A flat or sloped quad of ground, corners in order around it.
  void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
  // A flat rectangle of ground centred on `centre`, `sizeX` by `sizeZ`.
  void addGround(const Vec3& centre, float sizeX, float sizeZ);
  void addObstacle(const Vec3& centre, const Vec3& size, float yawDegrees = 0.f);
  bool empty() const { return indices.empty(); }
};

}  // namespace engine
