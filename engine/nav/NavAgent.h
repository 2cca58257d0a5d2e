// NavAgent: moves its node over the navigation mesh towards a destination, like a walking
// character. Setting a destination asks the navigation world for a path; it is planned in a
// later navigation update, within the world's per-frame budget, and until then
// pathPending() is true. Meanwhile an agent keeps walking its old path, if it has one, and
// hasPath(), remainingDistance() and pathComplete() still describe that old path (an agent
// without one stands). A destination a short walk from the current path's end is followed at
// once by stretching the path, with nothing pending. A destination out of reach gives the
// nearest reachable point as the path's end.
//
// Each navigation update the agent steers towards its next path corner at up to `speed`,
// changing velocity by at most `acceleration` per second (braking before the end), keeps its
// radius away from other agents, stays on the mesh (it slides along edges) and turns its
// node towards where it wants to go at `angularSpeed`. A stopped agent slows down and stays
// put. Setting the velocity (a push) moves the agent off its course until steering wins back.
//
// The agent is "enabled" as a component: disabling it (or its node) takes it off the mesh;
// enabling binds it at the node's position. Stopping or setting a destination while
// disabled or off the mesh does nothing.
// Template type "NavAgent":
//   {"type": "NavAgent", "radius": 0.5, "height": 2, "speed": 3.5, "acceleration": 8,
//    "angularSpeed": 120, "stoppingDistance": 0, "autoBraking": true, "avoidance": true,
//    "avoidancePriority": 50, "updateRotation": true}
// A lower avoidancePriority matters more: others step aside for it.
#pragma once
#include <memory>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"

class dtNavMeshQuery;

namespace engine {

class NavWorld;

class NavAgent : public Component {
 public:
  NavAgent();
  ~NavAgent() override;
  const char* typeName() const override { return "NavAgent"; }

  // --- authored settings
  float radius = 0.5f;
  float height = 2.f;
  float speed = 3.5f;
  float acceleration = 8.f;
  float angularSpeed = 120.f;  // degrees per second
  float stoppingDistance = 0.f;
  bool autoBraking = true;
  bool avoidance = true;
  int avoidancePriority = 50;  // 0..99
  bool updateRotation = true;

  // --- state
  // Enabled, on an active node, and bound to a mesh polygon.
  bool isOnNavMesh() const;
  bool isStopped() const { return _stopped; }
  // A no-op while disabled or off the mesh.
  void setStopped(bool stopped);
  // Asks for a path to the point (replacing any old one or any still pending); false when
  // disabled, off the mesh, or with no mesh near the point.
  bool setDestination(const Vec3& target);
  // While a path is pending, the point asked for (on the mesh); else the end of the current
  // path (the reachable point nearest the asked destination).
  Vec3 destination() const;
  // True from setDestination until its path has been planned (or could not be).
  bool pathPending() const;
  bool hasPath() const;
  // False when the destination asked for could not be reached.
  bool pathComplete() const;
  // Distance along the path from the agent to its end; 0 without a path.
  float remainingDistance() const;
  void resetPath();
  Vec3 velocity() const { return _velocity; }
  void setVelocity(const Vec3& v);
  // Where steering wants to go now (speed included).
  Vec3 desiredVelocity() const { return _desired; }
  // The next corner of the path, or the agent's position without one.
  Vec3 steeringTarget() const;
  // Moves the agent to a point on the mesh at once; false when no mesh is near it.
  bool warp(const Vec3& p);

 protected:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }

 private:
  friend class NavWorld;
  struct State;
  bool bind();
  // Stretches the current path to the point asked for or queues a request for it.
  void requestWanted();
  // The world's queue plans the request with its own query: start the search from where the
  // agent is now (false when it cannot start), then take the finished search's path.
  bool beginSearch(dtNavMeshQuery& query);
  void finishSearch(dtNavMeshQuery& query);
  void dropRequest();
  void prepare();
  void integrate(float seconds);
  // Finds the path's corners afresh (the path changed).
  void refreshCorners();
  // Keeps the corners current as the agent walks (see NavAgent.cpp).
  void followCorners();
  void writeNode();
  Vec3 position() const;

  std::unique_ptr<State> _state;
  NavWorld* _world = nullptr;
  bool _stopped = false;
  Vec3 _velocity{0.f};
  Vec3 _desired{0.f};
  Vec3 _push{0.f};  // this update's separation from neighbours
};

}  // namespace engine
