#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
constexpr int kSearchNodes = 4096;

// Never destroyed: worlds held in statics may go down after this list would.
std::vector<NavWorld*>& liveWorlds() {
  static auto* worlds = new std::vector<NavWorld*>();
  return *worlds;
}
}  // namespace

// The paths agents asked for, first asked first; a cancelled request leaves a null. The
// search has a query of its own, as a search spread over several updates keeps its state in it.
struct NavWorld::PathQueue {
  dtNavMeshQuery* query = nullptr;
  std::vector<NavAgent*> waiting;
  size_t head = 0;
  NavAgent* searching = nullptr;
  PathQueue() { waiting.reserve(256); }
  ~PathQueue() {
    if (query) dtFreeNavMeshQuery(query);
  }
};

NavWorld::NavWorld() : _paths(std::make_unique<PathQueue>()) { liveWorlds().push_back(this); }

NavWorld::~NavWorld() {
  for (NavAgent* a : _agents) {
    a->_world = nullptr;
    a->bind();  // no world: off the mesh
  }
  auto& worlds = liveWorlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

NavWorld* NavWorld::current() {
  auto& worlds = liveWorlds();
  return worlds.empty() ? nullptr : worlds.back();
}

void NavWorld::add(NavAgent* a) {
  if (std::find(_agents.begin(), _agents.end(), a) == _agents.end()) _agents.push_back(a);
}

void NavWorld::reserveAgents(size_t n) {
  _agents.reserve(n);
  _positions.reserve(n);
  _separates.reserve(n);
  _cells.reserve(n);
  _near.reserve(n);
}

void NavWorld::remove(NavAgent* a) {
  cancelPath(a);
  _agents.erase(std::remove(_agents.begin(), _agents.end(), a), _agents.end());
}

void NavWorld::setPathBudget(int steps) { _pathBudget = std::max(1, steps); }

size_t NavWorld::pendingPaths() const {
  const PathQueue& q = *_paths;
  size_t n = q.searching ? 1 : 0;
  for (size_t i = q.head; i < q.waiting.size(); ++i) n += q.waiting[i] != nullptr;
  return n;
}

void NavWorld::requestPath(NavAgent* a) { _paths->waiting.push_back(a); }

void NavWorld::cancelPath(NavAgent* a) {
  PathQueue& q = *_paths;
  if (q.searching == a) q.searching = nullptr;
  for (size_t i = q.head; i < q.waiting.size(); ++i)
    if (q.waiting[i] == a) q.waiting[i] = nullptr;
}

void NavWorld::planPaths() {
  PathQueue& q = *_paths;
  if (!q.query) {
    q.waiting.clear();
    q.head = 0;
    q.searching = nullptr;
    return;
  }
  int left = _pathBudget;
  while (left > 0) {
    if (!q.searching) {
      NavAgent* next = nullptr;
      while (!next && q.head < q.waiting.size()) next = q.waiting[q.head++];
      if (!next) break;
      if (!next->beginSearch(*q.query)) continue;
      q.searching = next;
    }
    int steps = 0;
    const dtStatus st = q.query->updateSlicedFindPath(left, &steps);
    left -= std::max(steps, 1);
    if (dtStatusInProgress(st)) break;  // the budget is spent: the search goes on next update
    NavAgent* a = q.searching;
    q.searching = nullptr;
    a->finishSearch(*q.query);  // may ask again, at the back
  }
  if (q.head == q.waiting.size()) {
    q.waiting.clear();
    q.head = 0;
  } else if (q.head >= 64) {
    q.waiting.erase(q.waiting.begin(), q.waiting.begin() + static_cast<std::ptrdiff_t>(q.head));
    q.head = 0;
  }
}

void NavWorld::setMesh(std::shared_ptr<NavMesh> mesh) {
  _mesh = std::move(mesh);
  // Searches on the old mesh are void; agents rebinding below ask again.
  PathQueue& q = *_paths;
  q.searching = nullptr;
  if (q.query) dtFreeNavMeshQuery(q.query);
  q.query = nullptr;
  if (_mesh && _mesh->impl().mesh) {
    q.query = dtAllocNavMeshQuery();
    if (q.query && dtStatusFailed(q.query->init(_mesh->impl().mesh, kSearchNodes))) {
      dtFreeNavMeshQuery(q.query);
      q.query = nullptr;
    }
  }
  for (NavAgent* a : _agents) {
    const bool had = a->hasPath() || a->pathPending();
    const Vec3 dest = a->destination();
    if (a->bind() && had) a->setDestination(dest);
  }
}

bool NavWorld::nearestPoint(const Vec3& p, float radius, Vec3& out) const { return _mesh && _mesh->nearestPoint(p, radius, out); }

bool NavWorld::findPath(const Vec3& from, const Vec3& to, NavPath& out) const {
  if (!_mesh) {
    out.corners.clear();
    out.complete = false;
    return false;
  }
  return _mesh->findPath(from, to, out);
}

void NavWorld::update(float seconds) {
  planPaths();
  if (!(seconds > 0.f)) return;
  for (NavAgent* a : _agents) a->prepare();
  separate(seconds);
  for (NavAgent* a : _agents) a->integrate(seconds);
}

// Steers a moving agent away from a neighbour (`away` points from the neighbour to it); a
// neighbour ahead also turns it to its right, so two agents meeting head-on pass each other.
void NavWorld::steerAway(NavAgent& a, const Vec3& away, float strength) {
  const float len = glm::length(a._desired);
  if (len <= 0.f) return;
  const Vec3 heading = a._desired / len;
  Vec3 steer = away;
  if (glm::dot(heading, -away) > 0.3f) steer += Vec3(heading.z, 0.f, -heading.x);
  a._desired += steer * (a.speed * strength);
}

// Keeps agents apart: moving agents steer away from neighbours close ahead, and overlapping
// agents are pushed out of each other, the one with the lower priority value moving less.
// Agents are binned in a grid of cells as wide as the farthest reach between two agents, so
// each one only looks at the 3 x 3 cells around it. Pairs are handled in the same order as a
// full comparison of every pair (by first agent, then second), so the result is the same.
void NavWorld::separate(float seconds) {
  (void)seconds;
  const size_t n = _agents.size();
  _positions.resize(n);
  _separates.resize(n);
  float maxRadius = 0.f;
  for (size_t i = 0; i < n; ++i) {
    NavAgent* a = _agents[i];
    _separates[i] = a->avoidance && a->isOnNavMesh();
    if (!_separates[i]) continue;
    _positions[i] = a->position();
    maxRadius = std::max(maxRadius, a->radius);
  }
  if (maxRadius <= 0.f) return;
  const float cell = 3.f * maxRadius;  // the largest reach: two radii touching plus the larger one
  auto cellOf = [cell](float v) { return static_cast<int32_t>(std::floor(v / cell)); };
  auto keyOf = [](int32_t x, int32_t z) { return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z); };
  _cells.clear();
  for (size_t i = 0; i < n; ++i)
    if (_separates[i]) _cells.push_back({keyOf(cellOf(_positions[i].x), cellOf(_positions[i].z)), static_cast<uint32_t>(i)});
  std::sort(_cells.begin(), _cells.end());
  for (size_t i = 0; i < n; ++i) {
    if (!_separates[i]) continue;
    NavAgent* a = _agents[i];
    const Vec3 pa = _positions[i];
    const int32_t cx = cellOf(pa.x), cz = cellOf(pa.z);
    _near.clear();
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dz = -1; dz <= 1; ++dz) {
        const uint64_t key = keyOf(cx + dx, cz + dz);
        auto it = std::lower_bound(_cells.begin(), _cells.end(), Cell{key, 0});
        for (; it != _cells.end() && it->key == key; ++it)
          if (it->agent > i) _near.push_back(it->agent);
      }
    std::sort(_near.begin(), _near.end());
    for (const uint32_t j : _near) {
      NavAgent* b = _agents[j];
      const Vec3 pb = _positions[j];
      if (std::fabs(pa.y - pb.y) > std::max(a->height, b->height)) continue;
      Vec3 d(pa.x - pb.x, 0.f, pa.z - pb.z);
      const float touch = a->radius + b->radius;
      const float range = touch + std::max(a->radius, b->radius);
      const float dist2 = d.x * d.x + d.z * d.z;
      if (dist2 >= range * range) continue;
      float dist = std::sqrt(dist2);
      if (dist < 1e-4f) {
        // Exactly on top of each other: split them along a fixed, per-pair direction.
        const float angle = static_cast<float>(i * 7 + j * 13);
        d = Vec3(std::cos(angle), 0.f, std::sin(angle));
        dist = 0.f;
      } else {
        d /= dist;
      }
      const float wa = 1.f + static_cast<float>(std::clamp(a->avoidancePriority, 0, 99));
      const float wb = 1.f + static_cast<float>(std::clamp(b->avoidancePriority, 0, 99));
      const float shareA = wa / (wa + wb), shareB = wb / (wa + wb);
      const float closeness = (range - dist) / range;
      steerAway(*a, d, closeness * shareA);
      steerAway(*b, -d, closeness * shareB);
      if (dist < touch) {
        const float overlap = touch - dist;
        a->_push += d * (overlap * shareA);
        b->_push -= d * (overlap * shareB);
      }
    }
  }
}

}  // namespace engine
