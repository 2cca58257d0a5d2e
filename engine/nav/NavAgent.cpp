#include "engine/nav/NavAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/nav/DetourConvert.h"
#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 16;
// A destination that moves by less than this is followed by stretching the old path.
constexpr float kStretchDistance = 2.f;
// After this many stretches the path is planned afresh, so it cannot wander.
constexpr int kMaxStretches = 20;
constexpr float kArrived = 0.01f;
// Within this of its next corner an agent finds its corners every update.
constexpr float kCornerNear = 1.f;

float yawOf(const Vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }

float wrap180(float a) {
  a = std::fmod(a + 180.f, 360.f);
  if (a < 0.f) a += 360.f;
  return a - 180.f;
}
}  // namespace

struct NavAgent::State {
  std::shared_ptr<NavMesh> mesh;  // the mesh the corridor's polygons belong to
  dtPathCorridor corridor;
  bool bound = false;
  bool hasPath = false;
  bool complete = false;
  int stretches = 0;
  uint64_t writtenVersion = 0;  // node transform version after our own last write
  float corners[kMaxCorners * 3];
  unsigned char cornerFlags[kMaxCorners];
  dtPolyRef cornerPolys[kMaxCorners];
  int cornerCount = 0;
  float remaining = 0.f;
  dtPolyRef cornersFrom = 0;  // the polygon the corners were found from (0: find them again)
  dtPolyRef scratch[kMaxPathPolys];
  bool pending = false;     // a path asked for and not planned yet
  dtPolyRef wantedRef = 0;  // the point asked for last, on the mesh
  float wanted[3] = {0, 0, 0};
  dtPolyRef searchedRef = 0;  // the point the world's search is planning towards
  float searched[3] = {0, 0, 0};
  State() { corridor.init(kMaxPathPolys); }
  NavMesh::Impl& nav() const { return mesh->impl(); }
};

NavAgent::NavAgent() : _state(std::make_unique<State>()) {}

NavAgent::~NavAgent() {
  if (_world) _world->remove(this);
}

void NavAgent::onEnable() {
  _world = NavWorld::current();
  _velocity = _desired = _push = Vec3(0.f);
  _state->hasPath = false;
  _state->cornerCount = 0;
  _state->remaining = 0.f;
  if (!_world) {
    static LogOnce noWorld;
    noWorld.warn("Nav", "no navigation world; agents stay put (first: ", node().name(), ")");
    return;
  }
  _world->add(this);
  bind();
}

void NavAgent::onDisable() {
  dropRequest();
  if (_world) _world->remove(this);
  _world = nullptr;
  State& s = *_state;
  s.bound = false;
  s.hasPath = false;
  s.cornerCount = 0;
  s.remaining = 0.f;
  s.mesh.reset();
  _velocity = _desired = _push = Vec3(0.f);
}

void NavAgent::dropRequest() {
  State& s = *_state;
  if (s.pending && _world) _world->cancelPath(this);
  s.pending = false;
}

bool NavAgent::bind() {
  dropRequest();
  State& s = *_state;
  s.bound = false;
  s.hasPath = false;
  s.cornerCount = 0;
  s.remaining = 0.f;
  s.writtenVersion = node().transformVersion();
  if (!_world || !_world->mesh()) {
    s.mesh.reset();
    return false;
  }
  s.mesh = _world->mesh();
  NavMesh::Impl& m = s.nav();
  const Vec3 p = node().position();
  const float ext[3] = {std::max(2.f, radius * 4.f), std::max(2.f, height), std::max(2.f, radius * 4.f)};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(m.query->findNearestPoly(dtPtr(p), ext, &m.filter, &ref, nearest)) || !ref) return false;
  s.corridor.reset(ref, nearest);
  s.bound = true;
  // Stand on the ground, as a walking character would.
  Vec3 standing = fromDt(nearest);
  standing.y = s.mesh->groundHeight(standing);
  if (glm::length(standing - p) > 1e-4f) {
    node().setPosition(standing);
    s.writtenVersion = node().transformVersion();
  }
  return true;
}

bool NavAgent::isOnNavMesh() const { return isActiveAndEnabled() && _state->bound; }

void NavAgent::setStopped(bool stopped) {
  if (!isOnNavMesh()) return;
  _stopped = stopped;
}

Vec3 NavAgent::position() const { return _state->bound ? fromDt(_state->corridor.getPos()) : node().position(); }

bool NavAgent::pathPending() const { return _state->pending; }
bool NavAgent::hasPath() const { return _state->hasPath; }
bool NavAgent::pathComplete() const { return _state->hasPath && _state->complete; }
float NavAgent::remainingDistance() const { return _state->hasPath ? _state->remaining : 0.f; }

Vec3 NavAgent::destination() const {
  if (_state->pending) return fromDt(_state->wanted);
  return _state->hasPath ? fromDt(_state->corridor.getTarget()) : position();
}

Vec3 NavAgent::steeringTarget() const { return _state->cornerCount > 0 ? fromDt(_state->corners) : position(); }

void NavAgent::setVelocity(const Vec3& v) { _velocity = v; }

void NavAgent::resetPath() {
  dropRequest();
  State& s = *_state;
  s.hasPath = false;
  s.cornerCount = 0;
  s.remaining = 0.f;
  if (s.bound) s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
}

bool NavAgent::warp(const Vec3& p) {
  if (!isActiveAndEnabled()) return false;
  node().setPosition(p);
  _velocity = Vec3(0.f);
  return bind();
}

bool NavAgent::setDestination(const Vec3& target) {
  if (!isOnNavMesh()) return false;
  State& s = *_state;
  // The game may have moved the node since the last update: start from where it is now.
  if (node().transformVersion() != s.writtenVersion && !bind()) return false;
  NavMesh::Impl& m = s.nav();
  dtPolyRef endRef = 0;
  float end[3];
  if (dtStatusFailed(m.query->findNearestPoly(dtPtr(target), kNavSnapExtents, &m.filter, &endRef, end)) || !endRef) return false;
  s.wantedRef = endRef;
  dtVcopy(s.wanted, end);
  requestWanted();
  return true;
}

void NavAgent::requestWanted() {
  State& s = *_state;
  NavMesh::Impl& m = s.nav();
  const float* end = s.wanted;
  // Followers re-send a slowly moving target every frame: stretch the path when the new
  // target is a short walk along the surface from the old one.
  if (!s.pending && s.hasPath && s.complete && s.stretches < kMaxStretches && dtVdist(end, s.corridor.getTarget()) < kStretchDistance &&
      s.corridor.moveTargetPosition(end, m.query, &m.filter) && s.corridor.getLastPoly() == s.wantedRef &&
      dtVdist2D(s.corridor.getTarget(), end) < 0.01f) {
    const int n = s.corridor.getPathCount();
    std::copy(s.corridor.getPath(), s.corridor.getPath() + n, s.scratch);
    s.corridor.setCorridor(end, s.scratch, n);
    ++s.stretches;
    refreshCorners();
    return;
  }
  // Anything else is planned by the world; a request already waiting just takes the new point.
  if (!s.pending) {
    s.pending = true;
    _world->requestPath(this);
  }
}

bool NavAgent::beginSearch(dtNavMeshQuery& query) {
  State& s = *_state;
  if (!s.pending || !s.bound) {
    s.pending = false;
    return false;
  }
  s.searchedRef = s.wantedRef;
  dtVcopy(s.searched, s.wanted);
  if (dtStatusFailed(
          query.initSlicedFindPath(s.corridor.getFirstPoly(), s.searchedRef, s.corridor.getPos(), s.searched, &s.nav().filter))) {
    s.pending = false;
    return false;
  }
  return true;
}

void NavAgent::finishSearch(dtNavMeshQuery& query) {
  State& s = *_state;
  int n = 0;
  const dtStatus st = query.finalizeSlicedFindPath(s.scratch, &n, kMaxPathPolys);
  s.pending = false;
  const bool askedAgain = s.wantedRef != s.searchedRef || dtVdistSqr(s.wanted, s.searched) > 1e-8f;
  if (dtStatusFailed(st) || n == 0) {
    // No way there: the agent keeps what it had.
    if (askedAgain) requestWanted();
    return;
  }
  // The agent may have walked on along its old path while the search ran: the new path
  // starts at the polygon it stands on now. Off the searched way altogether, plan again.
  const dtPolyRef here = s.corridor.getFirstPoly();
  int from = 0;
  while (from < n && s.scratch[from] != here) ++from;
  if (from == n) {
    s.pending = true;
    _world->requestPath(this);
    return;
  }
  NavMesh::Impl& m = s.nav();
  const dtPolyRef last = s.scratch[n - 1];
  s.complete = last == s.searchedRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  float end[3];
  dtVcopy(end, s.searched);
  // Out of reach: walk to the reachable point nearest the target.
  if (last != s.searchedRef) m.query->closestPointOnPoly(last, end, end, nullptr);
  s.corridor.setCorridor(end, s.scratch + from, n - from);
  s.hasPath = true;
  s.stretches = 0;
  refreshCorners();
  // Asked for somewhere else while this was planned: go there now.
  if (askedAgain) requestWanted();
}

void NavAgent::refreshCorners() {
  State& s = *_state;
  s.cornersFrom = 0;
  followCorners();
}

void NavAgent::followCorners() {
  State& s = *_state;
  if (!s.hasPath || !s.bound) {
    s.cornerCount = 0;
    s.remaining = 0.f;
    s.cornersFrom = 0;
    return;
  }
  NavMesh::Impl& m = s.nav();
  // The string-pulled corners only change when the agent moves into another polygon or
  // comes near the next corner; in between only the distance left changes.
  const dtPolyRef first = s.corridor.getFirstPoly();
  const bool nearCorner = s.cornerCount == 0 || dtVdist2DSqr(s.corridor.getPos(), s.corners) < kCornerNear * kCornerNear;
  if (first != s.cornersFrom || nearCorner) {
    s.cornerCount = s.corridor.findCorners(s.corners, s.cornerFlags, s.cornerPolys, kMaxCorners, m.query, &m.filter);
    s.cornersFrom = first;
  }
  const float* prev = s.corridor.getPos();
  float total = 0.f;
  for (int i = 0; i < s.cornerCount; ++i) {
    total += dtVdist(prev, s.corners + 3 * i);
    prev = s.corners + 3 * i;
  }
  // A long path is cut at the corner limit; the rest is at least the straight line.
  if (s.cornerCount == kMaxCorners && !(s.cornerFlags[kMaxCorners - 1] & DT_STRAIGHTPATH_END))
    total += dtVdist(prev, s.corridor.getTarget());
  s.remaining = total;
}

void NavAgent::prepare() {
  State& s = *_state;
  if (node().transformVersion() != s.writtenVersion) {
    // Moved by the game (placed by a pool, teleported): bind there and keep the destination.
    const bool had = s.hasPath || s.pending;
    const Vec3 dest = destination();
    if (bind() && had) setDestination(dest);
  }
  _desired = Vec3(0.f);
  if (!s.bound || _stopped || !s.hasPath || s.cornerCount == 0) return;
  const float left = s.remaining - stoppingDistance;
  if (s.remaining <= kArrived || left <= 0.f) return;
  Vec3 dir = fromDt(s.corners) - fromDt(s.corridor.getPos());
  dir.y = 0.f;
  const float d = glm::length(dir);
  if (d < 1e-5f) return;
  float want = speed;
  // Brake so the agent can stop where the path (less the stopping distance) ends.
  if (autoBraking) want = std::min(want, std::sqrt(2.f * std::max(acceleration, 1e-3f) * left));
  _desired = dir / d * want;
}

void NavAgent::integrate(float dt) {
  State& s = *_state;
  if (!s.bound) return;
  Vec3 v(_velocity.x, 0.f, _velocity.z);
  const float desiredSpeed = glm::length(_desired);
  if (desiredSpeed > speed && desiredSpeed > 0.f) _desired *= speed / desiredSpeed;
  Vec3 dv = _desired - v;
  const float maxDv = acceleration * dt;
  const float dvLen = glm::length(dv);
  if (dvLen > maxDv && dvLen > 0.f) dv *= maxDv / dvLen;
  v += dv;
  Vec3 move = v * dt;
  // Never step past the end of the path.
  if (s.hasPath && s.cornerCount == 1 && (s.cornerFlags[0] & DT_STRAIGHTPATH_END)) {
    Vec3 toEnd = fromDt(s.corners) - fromDt(s.corridor.getPos());
    toEnd.y = 0.f;
    const float d = glm::length(toEnd);
    if (glm::length(move) > d && glm::dot(move, toEnd) > 0.f) move = toEnd;
  }
  move += _push;
  _push = Vec3(0.f);
  if (glm::dot(move, move) < 1e-12f) {
    _velocity = v;
    return;
  }
  NavMesh::Impl& m = s.nav();
  const Vec3 before = fromDt(s.corridor.getPos());
  const Vec3 wanted = before + move;
  s.corridor.movePosition(dtPtr(wanted), m.query, &m.filter);
  const Vec3 after = fromDt(s.corridor.getPos());
  // Sliding along an edge: keep only the speed that was actually made good.
  Vec3 made = after - before;
  made.y = 0.f;
  const Vec3 wantedFlat(move.x, 0.f, move.z);
  if (glm::length(made) + 1e-4f < glm::length(wantedFlat) && dt > 0.f) v = made / dt;
  _velocity = v;
  writeNode();
  if (updateRotation) {
    Vec3 face = glm::length(_desired) > 0.1f ? _desired : v;
    face.y = 0.f;
    if (glm::length(face) > 0.1f) {
      const float current = yawOf(node().forward());
      const float delta = wrap180(yawOf(face) - current);
      const float stepDeg = angularSpeed * dt;
      const float yaw = current + std::clamp(delta, -stepDeg, stepDeg);
      node().setRotation(eulerToQuat(Vec3(0.f, yaw, 0.f)));
      s.writtenVersion = node().transformVersion();
    }
  }
  followCorners();
}

void NavAgent::writeNode() {
  State& s = *_state;
  Vec3 p = fromDt(s.corridor.getPos());
  p.y = s.mesh->groundHeight(p);
  node().setPosition(p);
  s.writtenVersion = node().transformVersion();
}

}  // namespace engine
