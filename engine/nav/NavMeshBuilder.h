// NavMeshBuilder: builds a stage's navigation mesh with Recast at scene load, or reads it
// from the meshes shipped with the game or from the cache. The cache file is named after a hash of the input geometry and the build
// settings, so a second load of the same stage skips the build, and any change to the
// layout or the settings builds anew. Every polygon is walkable (non-zero flags).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInput.h"

namespace engine {

// Sizes in scene units unless marked as cells. The defaults suit human-sized characters on
// a town-sized stage: a 120 × 120 town with 76 buildings and cars builds in about 30 ms on a
// desktop core (the cache makes later loads cost a file read).
struct NavBuildSettings {
  float cellSize = 0.4f;    // horizontal voxel size; cost grows with its inverse square
  float cellHeight = 0.2f;  // vertical voxel size
  float agentHeight = 1.8f;
  float agentRadius = 0.4f;    // agents keep this far from walls
  float agentMaxClimb = 0.5f;  // steps they walk up
  float agentMaxSlope = 45.f;  // degrees
  int regionMinSize = 8;       // cells; smaller islands are dropped
  int regionMergeSize = 20;    // cells
  float edgeMaxLength = 12.f;
  float edgeMaxError = 0.9f;         // cells; above one cell, edges may cut into the radius kept from walls
  float detailSampleDistance = 6.f;  // cells; 0 keeps the polygon heights only
  float detailSampleMaxError = 1.f;  // cells
  // Watershed regions give rounder polygons at about three times the cost of the default
  // monotone sweep; paths are string-pulled either way.
  bool watershedRegions = false;
};

struct NavBuildResult {
  std::shared_ptr<NavMesh> mesh;  // nullptr when nothing walkable came out (error says why)
  bool fromCache = false;         // read from the writable cache folder
  bool fromShipped = false;       // read from the shipped folder (baked when the game was built)
  std::string cacheFile;          // the file read or written; empty without a cache folder
  std::string error;
};

class NavMeshBuilder {
 public:
  // The mesh for `input`: from `shippedFolder` (read only: the meshes baked when the game was
  // built) when an intact matching file is there, else from `cacheFolder`, else built and
  // written to `cacheFolder` (the folder is created). An empty folder name means no such
  // folder. A damaged or foreign file is never trusted: the next source is tried.
  static NavBuildResult build(const NavMeshInput& input, const NavBuildSettings& settings = {}, const std::string& cacheFolder = "",
                              const std::string& shippedFolder = "");
  // The shipped folder of a content folder: "NavCache" beside it (PREFIX/share/highground/
  // NavCache for an installed game); for the checkout's content, the build tree's.
  static std::string shippedFolderFor(const std::string& contentDir);
  // The Detour tile data for `input`, always built; empty (with `error` set) on failure.
  static std::vector<uint8_t> buildTileData(const NavMeshInput& input, const NavBuildSettings& settings, std::string* error);
  // Key of the cache file: the geometry, the settings and the mesh format.
  static uint64_t hash(const NavMeshInput& input, const NavBuildSettings& settings);
};

}  // namespace engine
