// NavMesh::Impl: the Detour mesh, its query object and filter. Internal to engine/nav.
#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;  // shared by every query and agent (one thread)
  dtQueryFilter filter;
  std::vector<uint8_t> tileData;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  int polys = 0;
  // The ground triangles the mesh was built from, bucketed on a coarse grid, so heights can
  // be read off the real ground (Recast's surface is voxel-rounded and only roughly follows
  // changes of slope).
  std::vector<Vec3> groundVerts;
  std::vector<uint32_t> groundTris;
  float gridCell = 4.f;
  float gridX0 = 0.f, gridZ0 = 0.f;
  int gridW = 0, gridH = 0;
  std::vector<uint32_t> cellStart;  // gridW * gridH + 1 offsets into cellTris
  std::vector<uint32_t> cellTris;
  void setGround(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices);
  // The ground height under (x, z) nearest to `near`; false when no ground triangle is close.
  bool groundHeight(float x, float z, float near, float& out) const;
  ~Impl();
};

// Half extents of the box searched around a point to put it on the mesh.
constexpr float kNavSnapExtents[3] = {4.f, 8.f, 4.f};

}  // namespace engine
