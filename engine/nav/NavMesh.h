// NavMesh: one stage's navigation mesh (Detour underneath) and the queries the game asks of
// it: the nearest walkable point within a radius and paths between points. Made by
// NavMeshBuilder; NavWorld holds the one agents walk on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Math.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavMesh {
 public:
  struct Impl;
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // A mesh from Detour tile data (what the builder makes and the cache holds); nullptr when
  // the bytes are not a valid mesh of this Detour version.
  static std::shared_ptr<NavMesh> fromTileData(const uint8_t* data, size_t size);

  // The point of the mesh nearest to `p` when it lies within `radius` of it.
  bool nearestPoint(const Vec3& p, float radius, Vec3& out) const;
  // The path from `from` to `to` (both are first moved onto the mesh, within a few units).
  // False when either end has no mesh near it; a target out of reach gives a partial path.
  bool findPath(const Vec3& from, const Vec3& to, NavPath& out) const;

  // Height of the real ground under a point of the mesh (the mesh itself follows the ground
  // only roughly where the slope changes); the point's own height when none is near.
  float groundHeight(const Vec3& pointOnMesh) const;

  int polygonCount() const;
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
  // The tile data the mesh was made from (for the cache).
  const std::vector<uint8_t>& tileData() const;

  // Internal: the Detour objects, for the agents.
  Impl& impl() const { return *_impl; }

 private:
  NavMesh();
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
