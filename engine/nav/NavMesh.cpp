#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <cstring>

#include "engine/nav/DetourConvert.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
}  // namespace

NavMesh::Impl::~Impl() {
  if (query) dtFreeNavMeshQuery(query);
  if (mesh) dtFreeNavMesh(mesh);
}

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::fromTileData(const uint8_t* data, size_t size) {
  if (!data || size < sizeof(dtMeshHeader)) return nullptr;
  dtMeshHeader header;
  std::memcpy(&header, data, sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
  auto* owned = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (!owned) return nullptr;
  std::memcpy(owned, data, size);
  std::shared_ptr<NavMesh> nav(new NavMesh());
  Impl& m = *nav->_impl;
  m.mesh = dtAllocNavMesh();
  if (!m.mesh || dtStatusFailed(m.mesh->init(owned, static_cast<int>(size), DT_TILE_FREE_DATA))) {
    dtFree(owned);
    return nullptr;
  }
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.mesh, kQueryNodes))) return nullptr;
  m.filter.setIncludeFlags(kNavFlagWalk);
  m.filter.setExcludeFlags(0);
  m.tileData.assign(data, data + size);
  dtVcopy(m.bmin, header.bmin);
  dtVcopy(m.bmax, header.bmax);
  m.polys = header.polyCount;
  return nav;
}

bool NavMesh::nearestPoint(const Vec3& p, float radius, Vec3& out) const {
  if (!(radius > 0.f)) return false;
  const Impl& m = *_impl;
  const float ext[3] = {radius, radius, radius};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(m.query->findNearestPoly(dtPtr(p), ext, &m.filter, &ref, nearest)) || !ref) return false;
  const Vec3 n = fromDt(nearest);
  if (glm::length(n - p) > radius) return false;
  out = n;
  return true;
}

bool NavMesh::findPath(const Vec3& from, const Vec3& to, NavPath& out) const {
  out.corners.clear();
  out.complete = false;
  const Impl& m = *_impl;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(m.query->findNearestPoly(dtPtr(from), kNavSnapExtents, &m.filter, &startRef, start)) || !startRef) return false;
  if (dtStatusFailed(m.query->findNearestPoly(dtPtr(to), kNavSnapExtents, &m.filter, &endRef, end)) || !endRef) return false;
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  const dtStatus st = m.query->findPath(startRef, endRef, start, end, &m.filter, path, &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return false;
  out.complete = path[count - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  if (path[count - 1] != endRef) m.query->closestPointOnPoly(path[count - 1], end, end, nullptr);
  float corners[kMaxCorners * 3];
  int n = 0;
  m.query->findStraightPath(start, end, path, count, corners, nullptr, nullptr, &n, kMaxCorners);
  out.corners.reserve(n);
  for (int i = 0; i < n; ++i) out.corners.push_back(fromDt(corners + 3 * i));
  return n > 0;
}

int NavMesh::polygonCount() const { return _impl->polys; }
Vec3 NavMesh::boundsMin() const { return fromDt(_impl->bmin); }
Vec3 NavMesh::boundsMax() const { return fromDt(_impl->bmax); }
const std::vector<uint8_t>& NavMesh::tileData() const { return _impl->tileData; }

}  // namespace engine
