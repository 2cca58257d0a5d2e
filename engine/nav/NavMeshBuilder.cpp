/*
 * Turns ground triangles and obstacle boxes into a Detour mesh, reusing stored results where it
 * can. build hashes the input and settings into a key, tries the shipped file, then the cache file
 * of that name, and otherwise runs the Recast stages in buildTileData and writes the cache. Stored
 * files hold only tile data, so each successful route ends by giving the mesh the input's ground
 * triangles through setGround. Errors in the Recast stages come back as an empty byte vector with
 * a message.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "engine/app/Log.h"
#include "engine/nav/DetourConvert.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/persist/AtomicFile.h"

namespace engine {
namespace {

// Bump when the build or the file layout changes, so old cache files are rebuilt.
constexpr uint32_t kFormat = 2;
constexpr char kMagic[4] = {'H', 'G', 'N', 'M'};

// Copied to and from disk as raw memory, in the machine's byte order. The fields add up to 4 + 4 +
// 8 + 8 + 8 = 32 bytes without padding; changing them changes the file layout and calls for a new
// kFormat.
struct CacheHeader {
  char magic[4];
  uint32_t format;
  uint64_t hash;
  uint64_t size;
  uint64_t check;  // hash of the tile data: a damaged file is rebuilt, never trusted
};

// 64-bit FNV-1a: xor in a byte, then multiply, so the order of the bytes matters. It serves both
// as cache key and as checksum, and detects accidental changes only.
class Fnv {
 public:
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      _h ^= b[i];
      _h *= 1099511628211ull;
    }
  }
  // Hashes the bit pattern, so the smallest change of a value gives a new key; 0 and -0 also count
  // as different.
  void f(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
  }
  void u(uint64_t v) { bytes(&v, sizeof v); }
  void v3(const Vec3& v) {
    f(v.x);
    f(v.y);
    f(v.z);
  }
  uint64_t value() const { return _h; }

 private:
  uint64_t _h = 14695981039346656037ull;
};

uint64_t checksum(const uint8_t* data, size_t size) {
  Fnv f;
  f.bytes(data, size);
  return f.value();
}

// The eight corners of an obstacle box.
void boxCorners(const NavBox& b, Vec3 out[8]) {
  const float rad = glm::radians(b.yaw);
  const float c = std::cos(rad), s = std::sin(rad);
  // A positive yaw turns +z towards +x.
  const Vec3 ax(c, 0, -s), az(s, 0, c);
  // The bits of the index choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
  // (binary 101) is +x, -y, +z. The triangle table and the footprint in buildTileData depend on
  // this numbering.
  for (int i = 0; i < 8; ++i) {
    const float x = (i & 1) ? b.halfExtents.x : -b.halfExtents.x;
    const float y = (i & 2) ? b.halfExtents.y : -b.halfExtents.y;
    const float z = (i & 4) ? b.halfExtents.z : -b.halfExtents.z;
    out[i] = b.centre + ax * x + Vec3(0, y, 0) + az * z;
  }
}

// Owns the intermediate Recast results, so each early return in buildTileData releases them. The
// free functions accept null, which covers stages not reached yet.
struct RecastObjects {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastObjects() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Zero-padded to 16 digits so that file names have a fixed length: 255 becomes 00000000000000ff.
std::string hex(uint64_t v) {
  std::ostringstream o;
  o << std::hex << std::setw(16) << std::setfill('0') << v;
  return o.str();
}

// Recast rounds surface heights up to whole voxels, so the mesh floats up to a cell above the
// ground and agents would hover. Put every vertex back on the ground triangle under it.
void snapHeights(unsigned char* data, int size, const NavMeshInput& in, float cellHeight) {
  // Flags of 0 leave the buffer with the caller. The view's tile pointers lead into that buffer,
  // so the writes below change the data itself, and it outlives the view.
  dtNavMesh view;
  if (dtStatusFailed(view.init(data, size, 0))) return;
  const dtMeshTile* tile = view.getTileAt(0, 0, 0);
  if (!tile || !tile->header) return;
  const size_t triangles = in.indices.size() / 3;
  auto snap = [&](float* v) {
    float best = 0.f;
    bool found = false;
    for (size_t t = 0; t < triangles; ++t) {
      const Vec3& a = in.vertices[in.indices[3 * t]];
      const Vec3& b = in.vertices[in.indices[3 * t + 1]];
      const Vec3& c = in.vertices[in.indices[3 * t + 2]];
      // A cheap bounding-box test first, since each vertex is compared with the whole triangle
      // list. The small margin keeps vertices that lie right on an edge.
      if (v[0] < std::min({a.x, b.x, c.x}) - 1e-3f || v[0] > std::max({a.x, b.x, c.x}) + 1e-3f ||
          v[2] < std::min({a.z, b.z, c.z}) - 1e-3f || v[2] > std::max({a.z, b.z, c.z}) + 1e-3f)
        continue;
      float h;
      if (!dtClosestHeightPointTriangle(v, dtPtr(a), dtPtr(b), dtPtr(c), h) &&
          !dtClosestHeightPointTriangle(v, dtPtr(a), dtPtr(c), dtPtr(b), h))
        continue;
      // Accepts ground from the vertex down to one voxel below it, which is as far as the rounding
      // lifts it. A vertex at 1.2 with 0.2 cells takes ground between 1.0 and 1.2, so other
      // storeys are ignored; the highest match wins.
      if (h > v[1] + 1e-3f || h < v[1] - cellHeight - 1e-3f) continue;
      if (!found || h > best) best = h;
      found = true;
    }
    if (found) v[1] = best;
  };
  for (int i = 0; i < tile->header->vertCount; ++i) snap(tile->verts + 3 * i);
  for (int i = 0; i < tile->header->detailVertCount; ++i) snap(tile->detailVerts + 3 * i);
}

}  // namespace

// Everything that shapes the result must be fed in here: a setting left out would let an old file
// pass as a match. Vertex and triangle order count too, so the same ground listed differently gets
// another key.
uint64_t NavMeshBuilder::hash(const NavMeshInput& in, const NavBuildSettings& s) {
  Fnv h;
  h.u(kFormat);
  h.u(DT_NAVMESH_VERSION);
  for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope, s.edgeMaxLength, s.edgeMaxError,
                  s.detailSampleDistance, s.detailSampleMaxError})
    h.f(v);
  h.u(static_cast<uint64_t>(s.regionMinSize));
  h.u(static_cast<uint64_t>(s.regionMergeSize));
  h.u(s.watershedRegions ? 1u : 0u);
  // Lengths go in before their lists, so that values cannot shift from one list to the next and
  // give the same byte stream.
  h.u(in.vertices.size());
  for (const Vec3& v : in.vertices) h.v3(v);
  h.u(in.indices.size());
  h.bytes(in.indices.data(), in.indices.size() * sizeof(uint32_t));
  h.u(in.obstacles.size());
  for (const NavBox& b : in.obstacles) {
    h.v3(b.centre);
    h.v3(b.halfExtents);
    h.f(b.yaw);
  }
  return h.value();
}

// Runs the Recast pipeline as one single tile: height field, compact field, regions, contours,
// polygons, optional detail heights, then Detour data. Each stage reads the result of the one
// before, so the order is fixed. The ground must be non-empty, in whole triangles and with valid
// indices; this is checked before any vertex is read.
std::vector<uint8_t> NavMeshBuilder::buildTileData(const NavMeshInput& in, const NavBuildSettings& s, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::vector<uint8_t>();
  };
  if (in.indices.empty() || in.indices.size() % 3 != 0) return fail("no walkable ground triangles");
  for (uint32_t i : in.indices)
    if (i >= in.vertices.size()) return fail("a ground triangle names a vertex that does not exist");

  // One vertex and triangle list: ground first (walkable where flat enough), then the
  // obstacle boxes (never walkable).
  std::vector<float> verts;
  std::vector<int> tris;
  verts.reserve((in.vertices.size() + in.obstacles.size() * 8) * 3);
  for (const Vec3& v : in.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int groundTris = static_cast<int>(in.indices.size() / 3);
  tris.reserve((groundTris + in.obstacles.size() * 12) * 3);
  for (int t = 0; t < groundTris; ++t) {
    const uint32_t a = in.indices[3 * t], b = in.indices[3 * t + 1], c = in.indices[3 * t + 2];
    const Vec3 n = glm::cross(in.vertices[b] - in.vertices[a], in.vertices[c] - in.vertices[a]);
    // Recast reads walkable ground from up-facing triangles; accept either winding.
    if (n.y >= 0.f)
      tris.insert(tris.end(), {int(a), int(b), int(c)});
    else
      tris.insert(tris.end(), {int(a), int(c), int(b)});
  }
  // Two triangles per face, using the corner numbering of boxCorners.
  static const int kBoxTris[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                      {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  for (const NavBox& b : in.obstacles) {
    Vec3 corners[8];
    boxCorners(b, corners);
    // Indices of this box start after the vertices already in the list: with 100 ground vertices,
    // the second box starts at 108.
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vec3& c : corners) verts.insert(verts.end(), {c.x, c.y, c.z});
    for (const auto& t : kBoxTris) tris.insert(tris.end(), {base + t[0], base + t[1], base + t[2]});
  }
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);
  // Everything starts as unwalkable. The marking step below covers just the first groundTris
  // triangles, so box triangles keep this value.
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);

  rcContext ctx(false);
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Sizes become whole voxels, rounded to the cautious side: height and radius up, climb down. A
  // climb of 0.5 with 0.2 cells is 2.5, so agents get 2 cells, or 0.4 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Recast wants areas while the settings give side lengths: 8 cells become 64.
  cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
  cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  // Detour's own limit of vertices per polygon.
  cfg.maxVertsPerPoly = 6;
  // Distances under 0.9 cells switch height sampling off, and the detail mesh is then skipped. The
  // default 6 with 0.4 cells samples every 2.4 units.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastObjects r;
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("cannot make the height field");
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), groundTris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *r.solid, cfg.walkableClimb))
    return fail("cannot rasterise the geometry");
  // This pass can make low spans walkable again, so it comes before the ledge and headroom
  // filters, which may still remove them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf))
    return fail("cannot compact the height field");
  rcFreeHeightField(r.solid);
  // Cleared so that the destructor does not free it a second time.
  r.solid = nullptr;

  // The inside of every obstacle is unreachable: take it out explicitly, so a building whose
  // floor was rasterised as ground never becomes an island of its own.
  for (const NavBox& b : in.obstacles) {
    Vec3 corners[8];
    boxCorners(b, corners);
    // The four bottom corners in ring order, 0, 1, 5, 4; plain numeric order would give a
    // self-crossing outline.
    const float footprint[12] = {corners[0].x, corners[0].y, corners[0].z, corners[1].x, corners[1].y, corners[1].z,
                                 corners[5].x, corners[5].y, corners[5].z, corners[4].x, corners[4].y, corners[4].z};
    const float bottom = b.centre.y - b.halfExtents.y, top = b.centre.y + b.halfExtents.y;
    // The band reaches one climb beyond the box at both ends, so a low top that agents could step
    // onto is removed as well. A box from 0 to 2 with climb 0.5 clears -0.5 to 2.5.
    rcMarkConvexPolyArea(&ctx, footprint, 4, bottom - s.agentMaxClimb, top + s.agentMaxClimb, RC_NULL_AREA, *r.chf);
  }
  // Comes after the obstacles are marked, so that the agent radius is also kept from their
  // footprints.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf)) return fail("cannot erode the walkable area");
  if (s.watershedRegions) {
    // Watershed partitioning grows regions from the distance field; the monotone sweep does
    // without it.
    if (!rcBuildDistanceField(&ctx, *r.chf)) return fail("cannot build the distance field");
    if (!rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("cannot build regions");
  } else if (!rcBuildRegionsMonotone(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("cannot build regions");
  }
  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) return fail("cannot build contours");
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) return fail("cannot build polygons");
  if (r.pmesh->npolys == 0) return fail("nothing walkable is left (agents too large or the ground covered)");
  // Without height sampling Detour triangulates the polygons itself (flat or planar ground).
  if (cfg.detailSampleDist > 0.f) {
    r.dmesh = rcAllocPolyMeshDetail();
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.dmesh))
      return fail("cannot build the detail mesh");
  }

  // The default query filter rejects polygons without flags: mark every one walkable.
  for (int i = 0; i < r.pmesh->npolys; ++i) r.pmesh->flags[i] = kNavFlagWalk;

  dtNavMeshCreateParams p;
  // Zeroed so that unset parts, such as off-mesh links and tile coordinates, are empty;
  // snapHeights looks up the tile at 0, 0, 0.
  std::memset(&p, 0, sizeof p);
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  if (r.dmesh) {
    p.detailMeshes = r.dmesh->meshes;
    p.detailVerts = r.dmesh->verts;
    p.detailVertsCount = r.dmesh->nverts;
    p.detailTris = r.dmesh->tris;
    p.detailTriCount = r.dmesh->ntris;
  }
  // These are in scene units, unlike the voxel counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail("cannot make the Detour mesh (too many vertices?)");
  // Must happen before the copy, so that cached and fresh meshes carry the same corrected heights.
  snapHeights(data, size, in, s.cellHeight);
  std::vector<uint8_t> out(data, data + size);
  dtFree(data);
  return out;
}

namespace {

std::string fileNameOf(uint64_t key) { return "navmesh-" + hex(key) + ".bin"; }

// The mesh in cache file `file` when it is intact and made for `key`; nullptr (with `damaged`
// set when the file exists) otherwise.
std::shared_ptr<NavMesh> readCacheFile(const std::string& file, uint64_t key, const NavMeshInput& input, bool* damaged) {
  *damaged = false;
  // A file that cannot be read returns here with damaged still false, so build moves on without a
  // warning.
  auto bytes = AtomicFile::read(file);
  if (!bytes) return nullptr;
  CacheHeader h;
  if (bytes->size() >= sizeof h) {
    std::memcpy(&h, bytes->data(), sizeof h);
    // The order of tests matters: the stored size is compared with the real one before the
    // checksum runs over that many bytes. The size check above keeps the subtraction from wrapping
    // round.
    if (std::memcmp(h.magic, kMagic, 4) == 0 && h.format == kFormat && h.hash == key && h.size == bytes->size() - sizeof h &&
        h.check == checksum(bytes->data() + sizeof h, static_cast<size_t>(h.size))) {
      if (auto mesh = NavMesh::fromTileData(bytes->data() + sizeof h, static_cast<size_t>(h.size))) {
        mesh->impl().setGround(input.vertices, input.indices);
        return mesh;
      }
    }
  }
  *damaged = true;
  return nullptr;
}

}  // namespace

std::string NavMeshBuilder::shippedFolderFor(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The weak form also resolves paths whose last parts do not exist. On an error the empty result
  // makes build skip the shipped folder.
  fs::path content = fs::weakly_canonical(contentDir, ec);
  if (ec || content.empty()) return "";
  // A trailing slash leaves an empty file name; without this step, parent_path below would give
  // the content folder itself instead of the folder around it.
  if (!content.has_filename()) content = content.parent_path();  // "content/"
  // The checkout's content is shipped with the build tree's meshes; anything else (an
  // installed game, a packaged copy) keeps them beside its content folder.
  if (content == fs::weakly_canonical(HIGHGROUND_CONTENT_DIR, ec) && !ec) return HIGHGROUND_BAKED_NAV_DIR;
  return (content.parent_path() / "NavCache").string();
}

// Falls through from source to source: a failed read leaves the mesh null and the next one fills
// it in. When everything fails, the mesh stays null and error holds the reason. Only cacheFolder
// is written to.
NavBuildResult NavMeshBuilder::build(const NavMeshInput& input, const NavBuildSettings& settings, const std::string& cacheFolder,
                                     const std::string& shippedFolder) {
  NavBuildResult result;
  const uint64_t key = hash(input, settings);
  const std::string name = fileNameOf(key);
  bool damaged = false;
  if (!shippedFolder.empty()) {
    const std::string file = shippedFolder + "/" + name;
    if ((result.mesh = readCacheFile(file, key, input, &damaged))) {
      Log::debug("Nav", "navigation mesh from the shipped ", file);
      result.fromShipped = true;
      result.cacheFile = file;
      return result;
    }
    if (damaged) Log::warn("Nav", "shipped navigation mesh ", file, " is damaged; using the data folder's cache");
  }
  if (!cacheFolder.empty()) {
    result.cacheFile = cacheFolder + "/" + name;
    if ((result.mesh = readCacheFile(result.cacheFile, key, input, &damaged))) {
      Log::debug("Nav", "navigation mesh from the cached ", result.cacheFile);
      result.fromCache = true;
      return result;
    }
    if (damaged) Log::warn("Nav", "cached navigation mesh ", result.cacheFile, " is unreadable; building it again");
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<uint8_t> tile = buildTileData(input, settings, &result.error);
  if (tile.empty()) {
    Log::error("Nav", "cannot build the navigation mesh: ", result.error);
    return result;
  }
  // Loading the fresh bytes also tests them: a mesh that Detour rejects returns below and never
  // reaches the cache.
  result.mesh = NavMesh::fromTileData(tile.data(), tile.size());
  if (!result.mesh) {
    result.error = "Detour rejected the built mesh";
    Log::error("Nav", "cannot build the navigation mesh: ", result.error);
    return result;
  }
  result.mesh->impl().setGround(input.vertices, input.indices);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::debug("Nav", "built a navigation mesh of ", result.mesh->polygonCount(), " polygons in ", ms, " ms");
  if (!cacheFolder.empty() && AtomicFile::makeDirs(cacheFolder)) {
    CacheHeader h;
    std::memcpy(h.magic, kMagic, 4);
    h.format = kFormat;
    h.hash = key;
    h.size = tile.size();
    h.check = checksum(tile.data(), tile.size());
    std::vector<uint8_t> file(sizeof h + tile.size());
    std::memcpy(file.data(), &h, sizeof h);
    std::memcpy(file.data() + sizeof h, tile.data(), tile.size());
    // The result of the write is not checked, as the mesh is already usable; without the file, the
    // next load builds again.
    AtomicFile::write(result.cacheFile, file.data(), file.size());
  }
  return result;
}

}  // namespace engine
