// NavWorld: the navigation mesh agents walk on and the agents themselves. A stage load hands
// it the stage's mesh (swapping the old one); each frame, in Phase::Navigation, update()
// steers every enabled agent along its path, keeps agents apart and moves their nodes.
// Agents bind to the mesh at their node's position when they are enabled, when the mesh is
// swapped, and when the game moves their node.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;

class NavWorld {
 public:
  NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;
  ~NavWorld();

  // The world agents join when they are enabled: the most recently created live one.
  static NavWorld* current();

  // Swaps the mesh (nullptr: none). Enabled agents rebind at their node's position and
  // re-path to their destination; agents far from the new mesh are off the mesh.
  void setMesh(std::shared_ptr<NavMesh> mesh);
  const std::shared_ptr<NavMesh>& mesh() const { return _mesh; }

  // Steps every enabled agent by `seconds` of scaled time (nothing moves at 0).
  void update(float seconds);

  // Queries on the current mesh; false when there is none.
  bool nearestPoint(const Vec3& p, float radius, Vec3& out) const;
  bool findPath(const Vec3& from, const Vec3& to, NavPath& out) const;

  size_t agentCount() const { return _agents.size(); }

 private:
  friend class NavAgent;
  void add(NavAgent* a);
  void remove(NavAgent* a);
  void separate(float seconds);
  static void steerAway(NavAgent& a, const Vec3& away, float strength);

  std::shared_ptr<NavMesh> _mesh;
  std::vector<NavAgent*> _agents;
  // The separation grid, rebuilt each update: agents sorted by cell, and the neighbours of
  // the agent being handled (kept to avoid allocating every frame).
  struct Cell {
    uint64_t key;
    uint32_t agent;
    bool operator<(const Cell& o) const { return key < o.key || (key == o.key && agent < o.agent); }
  };
  std::vector<Cell> _cells;
  std::vector<uint32_t> _near;
  std::vector<Vec3> _positions;
  std::vector<uint8_t> _separates;  // avoidance on and on the mesh, by agent index
};

}  // namespace engine
