#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// Never destroyed: worlds held in statics may go down after this list would.
std::vector<NavWorld*>& liveWorlds() {
  static auto* worlds = new std::vector<NavWorld*>();
  return *worlds;
}
}  // namespace

NavWorld::NavWorld() { liveWorlds().push_back(this); }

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

void NavWorld::remove(NavAgent* a) { _agents.erase(std::remove(_agents.begin(), _agents.end(), a), _agents.end()); }

void NavWorld::setMesh(std::shared_ptr<NavMesh> mesh) {
  _mesh = std::move(mesh);
  for (NavAgent* a : _agents) {
    const bool had = a->hasPath();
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
void NavWorld::separate(float seconds) {
  (void)seconds;
  const size_t n = _agents.size();
  for (size_t i = 0; i < n; ++i) {
    NavAgent* a = _agents[i];
    if (!a->avoidance || !a->isOnNavMesh()) continue;
    const Vec3 pa = a->position();
    for (size_t j = i + 1; j < n; ++j) {
      NavAgent* b = _agents[j];
      if (!b->avoidance || !b->isOnNavMesh()) continue;
      const Vec3 pb = b->position();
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
