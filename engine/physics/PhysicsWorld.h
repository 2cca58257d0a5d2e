// PhysicsWorld: the game's one physics scene (Bullet underneath). Colliders and rigid bodies
// join it while enabled; queries (rays, sphere overlaps) answer for the current node poses:
// colliders that follow nodes are brought up to date before every query and every step, at
// the cost of one version check per collider when nothing moved.
//
// step() runs fixed sub-steps on scaled time: before each, the step listeners (a rocket
// turning its nose along its velocity); after each, the bodies move their nodes and the
// collision-enter callbacks run; after the last, trigger volumes compare what they contain
// with the previous step and report enters and exits. No step runs while time is stopped.
//
// Queries write into buffers the caller owns and never allocate. The layer collision
// matrix decides solid contacts and what triggers notice; queries use their own layer mask.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Node;
class RigidBody;

class PhysicsWorld {
 public:
  // "Unlimited" ray length, kept finite for precision.
  static constexpr float kUnlimited = 10000.f;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  // Takes every collider out of the world (they stay as components).
  ~PhysicsWorld();

  // The world colliders join when they are enabled: the most recently created live one.
  static PhysicsWorld* current();

  // --- settings
  void setGravity(const Vec3& g);
  Vec3 gravity() const;
  // Length of one fixed sub-step in seconds (default 1/60) and the most sub-steps one call
  // may run (default 4; time beyond that is dropped so a slow frame cannot snowball).
  void setFixedTimeStep(float seconds);
  float fixedTimeStep() const { return _fixedStep; }
  void setMaxSubSteps(int n) { _maxSubSteps = n < 1 ? 1 : n; }
  const LayerCollisionMatrix& layerMatrix() const { return _matrix; }
  void setLayerMatrix(const LayerCollisionMatrix& matrix);
  void setLayersCollide(int a, int b, bool collide);

  // --- stepping
  // Advances by `scaledSeconds` of game time in fixed sub-steps, then runs the callbacks.
  void step(float scaledSeconds);
  // Work to run before every fixed sub-step, with the sub-step's length; returns an id.
  int addStepListener(std::function<void(float)> fn);
  void removeStepListener(int id);
  // Number of fixed sub-steps run since creation.
  uint64_t stepCount() const { return _stepCount; }
  // Of those, the ones Bullet simulated. A sub-step in which nothing can change (no node moved,
  // turned, was added or removed since the last simulated one, no collider or setting changed,
  // and every simulated body is asleep) is not handed to Bullet: an idle world costs nothing.
  uint64_t simulatedStepCount() const { return _simulatedSteps; }

  // --- queries (all bring node-following colliders up to date first). A ray is not stopped
  // by a collider it starts inside; a probe that starts just outside its own object should
  // leave that object out with QueryFilter::ignoreRoot.
  // Every collider hit by the ray, nearest first, one hit per collider; writes at most
  // `capacity` hits (the nearest ones) and returns how many. `direction` need not be unit.
  int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hits, int capacity,
                 const QueryFilter& filter = {});
  // The nearest hit; false when nothing is hit.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter = {});
  // Colliders touching the sphere; writes at most `capacity` of them and returns how many.
  int overlapSphere(const Vec3& centre, float radius, Collider** out, int capacity, const QueryFilter& filter = {});
  // Brings node-following colliders and game-moved bodies up to date (queries do this themselves).
  void syncTransforms();

  // --- preparation (under a loading cover)
  // Builds the physics object of every collider under `root` that has none in this world,
  // active or not, and parks the ones not enabled: enabling them in play (a pooled object
  // taken out, a zombie's other skin shown) then makes nothing. Also makes room in the world's
  // lists for every collider it holds, and stocks Bullet's memory for play.
  void prepare(Node& root);

  // --- diagnostics
  // Colliders taking part in physics now (parked ones not counted).
  size_t colliderCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  struct Impl;

  void attach(Collider& c);
  void park(Collider& c);
  void unpark(Collider& c);
  void destroy(Collider& c);
  // Whether a parked object fits its collider again (the shape's kind and size and the body's
  // kind; a changed scale is mended in place by reshape).
  bool reusable(Collider& c) const;
  void reserveLists();
  void rebuild(Collider& c);
  void applyTrigger(Collider& c);
  void refreshFilter(Collider& c);
  void teleport(Collider& c);
  void refreshBody(Collider& c);
  // False when the sub-step was idle (see simulatedStepCount).
  bool substep(float dt);
  bool idle() const;
  // Something that sub-steps depend on changed (a collider's body, filter, shape or pairs).
  void noteChange() { ++_changes; }
  void collectContacts();
  void detectTriggers();
  void dispatchEvents();
  bool alive(int32_t slot, uint32_t serial) const;
  void writeBack(Collider& c);
  void reshape(Collider& c);
  void addToBullet(Collider& c);
  void removeFromBullet(Collider& c);
  void addToLists(Collider& c);
  void removeFromLists(Collider& c);
  void applyFilter(Collider& c);
  void runStepListeners(float dt);

  std::unique_ptr<Impl> _impl;
  LayerCollisionMatrix _matrix;
  float _fixedStep = 1.f / 60.f;
  int _maxSubSteps = 4;
  double _accumulator = 0.0;
  uint64_t _stepCount = 0;
  uint64_t _simulatedSteps = 0;
  uint64_t _changes = 0;
  // _changes after the last simulated sub-step.
  uint64_t _simulatedChanges = ~0ull;
  struct StepListener {
    int id;
    std::function<void(float)> fn;
  };
  // Held by pointer so listeners may add or remove listeners while they run.
  std::vector<std::unique_ptr<StepListener>> _stepListeners;
  std::vector<std::unique_ptr<StepListener>> _spareListeners;  // removed records, reused by the next add
  void dropRemovedListeners();
  int _nextListenerId = 1;
  bool _runningListeners = false;
};

}  // namespace engine
