/*
 * Wraps Detour tile bytes as a mesh that can be queried for nearest points, paths and ground
 * heights. fromTileData makes the object; setGround is then called on its Impl to supply the
 * source ground triangles, which the tile bytes do not hold. nearestPoint and findPath let Detour
 * pick points on its approximate surface, then correct the heights from the Impl's grid of ground
 * triangles. Without ground data they still work and keep Detour's heights.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/DetourConvert.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
}  // namespace

// The query object points into the mesh, so it is freed first. Freeing the mesh also frees the
// tile buffer that fromTileData handed to it.
NavMesh::Impl::~Impl() {
  if (query) dtFreeNavMeshQuery(query);
  if (mesh) dtFreeNavMesh(mesh);
}

// Buckets triangles by the cells their x/z bounding boxes touch, in two passes: count per cell,
// then place. A triangle spanning several cells is listed in each of them, so a lookup reads a
// single cell. Empty input leaves gridW at 0, which groundHeight takes as no ground.
void NavMesh::Impl::setGround(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices) {
  groundVerts = vertices;
  groundTris = indices;
  cellStart.clear();
  cellTris.clear();
  gridW = gridH = 0;
  if (groundTris.size() < 3 || groundVerts.empty()) return;
  float x1 = groundVerts[0].x, z1 = groundVerts[0].z;
  gridX0 = x1;
  gridZ0 = z1;
  for (const Vec3& v : groundVerts) {
    gridX0 = std::min(gridX0, v.x);
    gridZ0 = std::min(gridZ0, v.z);
    x1 = std::max(x1, v.x);
    z1 = std::max(z1, v.z);
  }
  // The extra cell covers the remainder: an extent of 10 with 4-unit cells gives 2 + 1 = 3 cells.
  gridW = std::max(1, static_cast<int>((x1 - gridX0) / gridCell) + 1);
  gridH = std::max(1, static_cast<int>((z1 - gridZ0) / gridCell) + 1);
  auto cellRange = [&](size_t t, int& cx0, int& cz0, int& cx1, int& cz1) {
    const Vec3& a = groundVerts[groundTris[t]];
    const Vec3& b = groundVerts[groundTris[t + 1]];
    const Vec3& c = groundVerts[groundTris[t + 2]];
    cx0 = std::clamp(static_cast<int>((std::min({a.x, b.x, c.x}) - gridX0) / gridCell), 0, gridW - 1);
    cx1 = std::clamp(static_cast<int>((std::max({a.x, b.x, c.x}) - gridX0) / gridCell), 0, gridW - 1);
    cz0 = std::clamp(static_cast<int>((std::min({a.z, b.z, c.z}) - gridZ0) / gridCell), 0, gridH - 1);
    cz1 = std::clamp(static_cast<int>((std::max({a.z, b.z, c.z}) - gridZ0) / gridCell), 0, gridH - 1);
  };
  std::vector<uint32_t> counts(static_cast<size_t>(gridW) * gridH, 0);
  for (size_t t = 0; t + 2 < groundTris.size(); t += 3) {
    int cx0, cz0, cx1, cz1;
    cellRange(t, cx0, cz0, cx1, cz1);
    for (int z = cz0; z <= cz1; ++z)
      for (int x = cx0; x <= cx1; ++x) ++counts[static_cast<size_t>(z) * gridW + x];
  }
  cellStart.assign(counts.size() + 1, 0);
  // Running totals turn counts into ranges: counts 2, 0, 3 give offsets 0, 2, 2, 5, so cell 2 owns
  // cellTris[2] to cellTris[4].
  for (size_t i = 0; i < counts.size(); ++i) cellStart[i + 1] = cellStart[i] + counts[i];
  cellTris.assign(cellStart.back(), 0);
  std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
  for (size_t t = 0; t + 2 < groundTris.size(); t += 3) {
    int cx0, cz0, cx1, cz1;
    cellRange(t, cx0, cz0, cx1, cz1);
    for (int z = cz0; z <= cz1; ++z)
      for (int x = cx0; x <= cx1; ++x) cellTris[fill[static_cast<size_t>(z) * gridW + x]++] = static_cast<uint32_t>(t);
  }
}

bool NavMesh::Impl::groundHeight(float x, float z, float near, float& out) const {
  if (gridW == 0) return false;
  // floor rather than a plain cast: a point 1 unit before the grid's edge gives -0.25, which a
  // cast would truncate into cell 0.
  const int cx = static_cast<int>(std::floor((x - gridX0) / gridCell));
  const int cz = static_cast<int>(std::floor((z - gridZ0) / gridCell));
  if (cx < 0 || cz < 0 || cx >= gridW || cz >= gridH) return false;
  const size_t cell = static_cast<size_t>(cz) * gridW + cx;
  const float p[3] = {x, near, z};
  bool found = false;
  for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1]; ++i) {
    const uint32_t t = cellTris[i];
    const float* a = dtPtr(groundVerts[groundTris[t]]);
    const float* b = dtPtr(groundVerts[groundTris[t + 1]]);
    const float* c = dtPtr(groundVerts[groundTris[t + 2]]);
    float h;
    if (!dtClosestHeightPointTriangle(p, a, b, c, h) && !dtClosestHeightPointTriangle(p, a, c, b, h)) continue;
    // The mesh surface sits within about half a unit of the real ground.
    if (h > near + 0.5f || h < near - 0.75f) continue;
    // With several layers in range the one closest to near wins: for near 2.0, a hit at 1.9 beats
    // one at 2.4. near is passed by value, so callers can use one variable for both near and out;
    // without a hit it keeps its value.
    if (!found || std::fabs(h - near) < std::fabs(out - near)) out = h;
    found = true;
  }
  return found;
}

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::fromTileData(const uint8_t* data, size_t size) {
  if (!data || size < sizeof(dtMeshHeader)) return nullptr;
  dtMeshHeader header;
  std::memcpy(&header, data, sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
  // The mesh releases this buffer with dtFree (DT_TILE_FREE_DATA), so it must be a private copy
  // from dtAlloc.
  auto* owned = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (!owned) return nullptr;
  std::memcpy(owned, data, size);
  std::shared_ptr<NavMesh> nav(new NavMesh());
  Impl& m = *nav->_impl;
  m.mesh = dtAllocNavMesh();
  if (!m.mesh || dtStatusFailed(m.mesh->init(owned, static_cast<int>(size), DT_TILE_FREE_DATA))) {
    // A failed init has not taken over the buffer, so it is freed here; the mesh object itself
    // goes with nav.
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
  // Written as a negation so that a NaN radius is rejected too.
  if (!(radius > 0.f)) return false;
  const Impl& m = *_impl;
  const float ext[3] = {radius, radius, radius};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(m.query->findNearestPoly(dtPtr(p), ext, &m.filter, &ref, nearest)) || !ref) return false;
  Vec3 n = fromDt(nearest);
  m.groundHeight(n.x, n.z, n.y, n.y);
  // Detour searched a cube, whose corners lie farther out than the radius: for radius 2, up to
  // about 3.46. The test runs after the height correction, so it measures the point that is
  // returned.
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
  // Reaching the end polygon is what makes a path complete; otherwise the route stops at the last
  // polygon in the list.
  out.complete = path[count - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  // For a partial path, the end moves onto the last polygon reached, so the corners stay inside
  // the corridor.
  if (path[count - 1] != endRef) m.query->closestPointOnPoly(path[count - 1], end, end, nullptr);
  float corners[kMaxCorners * 3];
  int n = 0;
  m.query->findStraightPath(start, end, path, count, corners, nullptr, nullptr, &n, kMaxCorners);
  out.corners.reserve(n);
  for (int i = 0; i < n; ++i) {
    Vec3 c = fromDt(corners + 3 * i);
    m.groundHeight(c.x, c.z, c.y, c.y);
    out.corners.push_back(c);
  }
  return n > 0;
}

float NavMesh::groundHeight(const Vec3& p) const {
  // Preset because the lookup leaves h alone when it finds no ground.
  float h = p.y;
  _impl->groundHeight(p.x, p.z, p.y, h);
  return h;
}

int NavMesh::polygonCount() const { return _impl->polys; }
Vec3 NavMesh::boundsMin() const { return fromDt(_impl->bmin); }
Vec3 NavMesh::boundsMax() const { return fromDt(_impl->bmax); }
const std::vector<uint8_t>& NavMesh::tileData() const { return _impl->tileData; }

}  // namespace engine
