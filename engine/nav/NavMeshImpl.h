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
  ~Impl();
};

// Half extents of the box searched around a point to put it on the mesh.
constexpr float kNavSnapExtents[3] = {4.f, 8.f, 4.f};

}  // namespace engine
