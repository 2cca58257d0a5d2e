// NavWorld: the navigation mesh agents walk on and the agents themselves. A stage load hands
// it the stage's mesh (swapping the old one); each frame, in Phase::Navigation, update()
// plans the paths agents asked for, steers every enabled agent along its path, keeps agents
// apart and moves their nodes. Agents bind to the mesh at their node's position when they
// are enabled, when the mesh is swapped, and when the game moves their node.
//
// Path planning has a budget per update, counted in search steps (one step expands one mesh
// polygon), so forty zombies turning to chase at once cost a few frames of waiting rather
// than one long frame. Requests are served first asked, first served; a search longer than
// what is left of the budget goes on in the next update.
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

  // Plans waiting paths within the budget, then steps every enabled agent by `seconds` of
  // scaled time (paths are planned at 0 too; nothing moves).
  void update(float seconds);

  // Search steps spent on paths per update (at least 1).
  void setPathBudget(int steps);
  int pathBudget() const { return _pathBudget; }
  static constexpr int kDefaultPathBudget = 1024;
  // Agents whose path is still being planned (waiting or searching).
  size_t pendingPaths() const;

  // Queries on the current mesh; false when there is none.
  bool nearestPoint(const Vec3& p, float radius, Vec3& out) const;
  bool findPath(const Vec3& from, const Vec3& to, NavPath& out) const;

  size_t agentCount() const { return _agents.size(); }
  // Room for this many agents at once in the agent list and the separation pass (under a
  // loading cover, for the characters a battle may hold).
  void reserveAgents(size_t n);

 private:
  friend class NavAgent;
  void add(NavAgent* a);
  void remove(NavAgent* a);
  // The agent's request joins the queue (once); cancelling drops it, searched or not.
  void requestPath(NavAgent* a);
  void cancelPath(NavAgent* a);
  void planPaths();
  void separate(float seconds);
  static void steerAway(NavAgent& a, const Vec3& away, float strength);

  std::shared_ptr<NavMesh> _mesh;
  std::vector<NavAgent*> _agents;
  struct PathQueue;
  std::unique_ptr<PathQueue> _paths;
  int _pathBudget = kDefaultPathBudget;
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
