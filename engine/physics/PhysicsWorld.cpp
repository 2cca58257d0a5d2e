#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <cassert>

#include "engine/app/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Never destroyed: worlds held in statics may go down after this list would.
std::vector<PhysicsWorld*>& liveWorlds() {
  static auto* worlds = new std::vector<PhysicsWorld*>();
  return *worlds;
}

// How far a moving collider's broadphase bounds reach beyond its shape.
constexpr btScalar kBroadphaseMargin = 0.2f;

// Contact points this close (or overlapping) count as touching.
constexpr float kTouching = 0.02f;
// Overlap queries and triggers need real overlap, with a hair of tolerance.
constexpr float kOverlapping = 1e-3f;

int groupOf(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

uint64_t slotKey(int32_t slot, uint32_t serial) { return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) | serial; }

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool isTriggerObject(const btCollisionObject* o) { return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0; }

// Broadphase pairs follow the layer bits, and never join two objects that are not simulated:
// node-following colliders need no contacts with each other, and triggers run their own tests.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
  }
};

// The query rule: the layer mask, triggers only when asked, never the caster's own colliders.
bool admits(const btBroadphaseProxy* p, const QueryFilter& f) {
  if (!(static_cast<uint32_t>(p->m_collisionFilterGroup) & f.layerMask)) return false;
  const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  if (!f.includeTriggers && isTriggerObject(o)) return false;
  if (f.ignoreRoot && colliderOf(o)->node().isDescendantOf(f.ignoreRoot)) return false;
  return true;
}

btVector3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  const btScalar len = n.length();
  return len > btScalar(1e-6) ? n / len : n;
}

// All hits into the caller's buffer, kept sorted and cut to the nearest `capacity`, one per
// collider. While the buffer is full the ray's reach shrinks to its farthest entry, so Bullet
// skips everything beyond. Hit distances hold ray fractions until the query converts them.
struct AllHitsCallback : btCollisionWorld::RayResultCallback {
  AllHitsCallback(RaycastHit* out, int capacity, const QueryFilter& filter) : out(out), capacity(capacity), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return admits(p, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = colliderOf(r.m_collisionObject);
    const float frac = r.m_hitFraction;
    // A mesh reports each crossed triangle: keep the collider's nearest one.
    for (int i = 0; i < count; ++i) {
      if (out[i].collider != c) continue;
      if (frac >= out[i].distance) return frac;
      for (int j = i; j + 1 < count; ++j) out[j] = out[j + 1];
      --count;
      break;
    }
    if (count == capacity && frac >= out[count - 1].distance) return frac;
    int at = count < capacity ? count : capacity - 1;
    while (at > 0 && out[at - 1].distance > frac) {
      out[at] = out[at - 1];
      --at;
    }
    RaycastHit& h = out[at];
    h.collider = c;
    h.node = &c->node();
    h.distance = frac;
    h.normal = toVec3(worldNormal(r, normalInWorldSpace));
    if (count < capacity) ++count;
    m_collisionObject = r.m_collisionObject;
    if (count == capacity) m_closestHitFraction = out[count - 1].distance;
    return frac;
  }
  RaycastHit* out;
  int capacity;
  const QueryFilter& filter;
  int count = 0;
};

struct ClosestHitCallback : btCollisionWorld::RayResultCallback {
  explicit ClosestHitCallback(const QueryFilter& filter) : filter(filter) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return admits(p, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = worldNormal(r, normalInWorldSpace);
    return r.m_hitFraction;
  }
  const QueryFilter& filter;
  btVector3 normal{0, 0, 0};
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* probe, const btVector3& centre, btScalar radius, Collider** out, int capacity,
                  const QueryFilter& filter, uint32_t stamp)
      : probe(probe), centre(centre), radius(radius), out(out), capacity(capacity), filter(filter), stamp(stamp) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    if (count >= capacity || !admits(p, filter)) return false;
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;  // the narrow phase decides
    // A box (most stage and character colliders): the exact sphere test here, far cheaper
    // than the general convex test of the narrow phase.
    const btVector3 h = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 local = o->getWorldTransform().invXform(centre);
    const btVector3 nearest(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()), btClamped(local.z(), -h.z(), h.z()));
    const btScalar reach = radius + btScalar(kOverlapping);
    if ((local - nearest).length2() <= reach * reach) take(o);
    return false;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                           int) override {
    if (cp.getDistance() > kOverlapping || count >= capacity) return 0;
    take(w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject());
    return 0;
  }
  void take(const btCollisionObject* o) const {
    Collider* c = colliderOf(o);
    ColliderBody& b = *ColliderAccess::body(*c);
    if (b.queryStamp == stamp || count >= capacity) return;
    b.queryStamp = stamp;
    out[count++] = c;
  }
  const btCollisionObject* probe;
  btVector3 centre;
  btScalar radius;
  Collider** out;
  int capacity;
  const QueryFilter& filter;
  uint32_t stamp;
  mutable int count = 0;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter pairFilter;
  btSphereShape probeShape{1.f};
  btCollisionObject probe;

  std::vector<Collider*> slots;  // every collider in the world, by slot
  std::vector<int32_t> freeSlots;
  uint32_t nextSerial = 0;
  std::vector<Collider*> followers;  // node-following colliders (static, kinematic, triggers)
  std::vector<Collider*> dynamics;   // simulated bodies
  std::vector<Collider*> triggers;
  std::vector<uint64_t> touching;  // collider pairs touching after the last sub-step (serial pairs)
  std::vector<uint64_t> touchingNext;
  uint32_t queryStamp = 0;
  uint64_t syncedStamp = 0;      // Node::changeStamp() at the last full sync
  uint32_t syncedColliders = 0;  // nextSerial then (a collider added since is synced too)

  enum class EventKind { Collision, TriggerEnter, TriggerExit };
  struct Event {
    EventKind kind;
    int32_t slotA;
    uint32_t serialA;
    int32_t slotB;
    uint32_t serialB;
    Vec3 point;  // on B's surface
    Vec3 pointOnA;
    Vec3 normal;  // from B towards A
    float speed;
  };
  std::vector<Event> events;
};

PhysicsWorld::PhysicsWorld() : _impl((installBulletMemory(), std::make_unique<Impl>())) {
  Impl& m = *_impl;
  m.world.setGravity(btVector3(0, -9.81f, 0));
  // Node-following colliders update their own bounds when their node moves.
  m.world.setForceUpdateAllAabbs(false);
  m.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m.pairFilter);
  // Moving bounds are kept fat (a margin, stretched along the motion), so a zone on a walking
  // figure rebuilds its broadphase leaf and looks for new pairs every few frames, not each one.
  gDbvtMargin = kBroadphaseMargin;
  m.broadphase.m_prediction = 0.5f;
  m.probe.setCollisionShape(&m.probeShape);
  m.events.reserve(64);
  liveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : _impl->slots)
    if (c) destroy(*c);
  auto& worlds = liveWorlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

PhysicsWorld* PhysicsWorld::current() {
  auto& worlds = liveWorlds();
  return worlds.empty() ? nullptr : worlds.back();
}

void PhysicsWorld::setGravity(const Vec3& g) {
  noteChange();
  _impl->world.setGravity(toBt(g));
  for (Collider* c : _impl->dynamics) {
    RigidBody* rb = c->attachedRigidBody();
    if (rb && rb->useGravity()) c->_body->rigid->setGravity(toBt(g));
  }
}

Vec3 PhysicsWorld::gravity() const { return toVec3(_impl->world.getGravity()); }

void PhysicsWorld::setFixedTimeStep(float seconds) {
  assert(seconds > 0.f && "PhysicsWorld: the fixed step must be positive");
  _fixedStep = seconds;
}

void PhysicsWorld::setLayerMatrix(const LayerCollisionMatrix& matrix) {
  noteChange();
  _matrix = matrix;
  for (Collider* c : _impl->slots)
    if (c) applyFilter(*c);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  noteChange();
  _matrix.set(a, b, collide);
  for (Collider* c : _impl->slots)
    if (c) applyFilter(*c);
}

size_t PhysicsWorld::colliderCount() const { return _impl->followers.size() + _impl->dynamics.size(); }

// --- membership
//
// A collider's physics object lives from its first enable to its destruction. Disabling it
// parks the object: no layer bits (so no query, pair or trigger sees it), no simulation, off
// the world's lists. Enabling it again unparks the same object when its shape and kind still
// fit, so pooled objects come back without allocating.

void PhysicsWorld::attach(Collider& c) {
  noteChange();
  if (c._physics && c._physics != this) c._physics->destroy(c);
  if (c._physics == this) {
    if (reusable(c)) {
      const Vec3 s = safeScale(c.node().lossyScale());
      if (glm::any(glm::greaterThan(glm::abs(s - c._body->scale), Vec3(1e-5f) * glm::max(s, Vec3(1.f))))) reshape(c);
      unpark(c);
      return;
    }
    destroy(c);
  }
  Impl& m = *_impl;
  auto body = std::make_unique<ColliderBody>();
  ColliderShape desc;
  c.describeShape(desc);
  Node& n = c.node();
  if (!body->buildShape(desc, safeScale(n.lossyScale()))) {
    static LogOnce noShape;
    noShape.warn("Physics", "collider on ", n.name(), " has no shape (a mesh without triangles); left out of physics");
    return;
  }
  RigidBody* rb = c.attachedRigidBody();
  body->buildObject(c, rb);
  if (rb && rb->enabled() && !body->rigid) {
    static LogOnce meshBody;
    meshBody.warn("Physics", "a mesh collider cannot carry a rigid body (", n.name(), "); it follows its node");
  }
  int32_t slot;
  if (!m.freeSlots.empty()) {
    slot = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    slot = static_cast<int32_t>(m.slots.size());
    m.slots.push_back(nullptr);
  }
  m.slots[slot] = &c;
  c._slot = slot;
  if (++m.nextSerial == 0) ++m.nextSerial;
  c._serial = m.nextSerial;
  c._physics = this;
  c._inWorld = true;
  c._body = std::move(body);
  if (c._body->dynamic) {
    c._body->rigid->setLinearVelocity(toBt(rb->_velocity));
    c._body->rigid->setAngularVelocity(toBt(glm::radians(rb->_angularVelocity)));
  }
  addToBullet(c);
  addToLists(c);
}

bool PhysicsWorld::reusable(Collider& c) const {
  if (!c._body) return false;
  const ColliderBody& b = *c._body;
  ColliderShape d;
  c.describeShape(d);
  const ColliderShape& o = b.desc;
  if (d.kind != o.kind || d.halfExtents != o.halfExtents || d.radius != o.radius || d.height != o.height || d.axis != o.axis ||
      d.mesh != o.mesh)
    return false;
  // A mesh is rebuilt for a new scale (its tree is made for one); a primitive is resized.
  const Vec3 s = safeScale(c.node().lossyScale());
  if (d.kind == ColliderShape::Kind::Mesh && glm::any(glm::greaterThan(glm::abs(s - b.scale), Vec3(1e-5f) * glm::max(s, Vec3(1.f)))))
    return false;
  const RigidBody* rb = c.attachedRigidBody();
  const bool wantsBody = rb && rb->enabled() && d.kind != ColliderShape::Kind::Mesh;
  if (wantsBody != (b.rigid != nullptr)) return false;
  return !wantsBody || rb->isKinematic() != b.dynamic;
}

void PhysicsWorld::prepare(Node& root) {
  std::vector<Collider*> colliders;
  root.getComponentsInChildren(colliders);
  for (Collider* c : colliders) {
    if (c->_physics == this && c->_body) continue;
    attach(*c);
    if (c->_physics != this) continue;  // no shape
    if (c->isTrigger()) {
      c->_body->inside.reserve(32);
      c->_body->insideNext.reserve(32);
    }
    if (c->_inWorld && !c->isActiveAndEnabled()) park(*c);
  }
  reserveLists();
  // Room for Bullet's arrays to grow in play: a blast throwing a crowd of bodies together
  // (more pairs, manifolds and solver rows than ever before) carves from stock.
  reserveBulletMemory(4, 2);
}

void PhysicsWorld::reserveLists() {
  Impl& m = *_impl;
  // Every collider the world holds may be enabled at once, and a few more may join.
  const size_t n = m.slots.size() + 64;
  auto room = [n](auto& list) {
    if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
  };
  room(m.slots);
  room(m.followers);
  room(m.dynamics);
  room(m.triggers);
  room(m.freeSlots);
  m.touching.reserve(256);
  m.touchingNext.reserve(256);
  m.events.reserve(256);
  // Step listeners (a rocket in flight listens to each step): room and spare records.
  _stepListeners.reserve(32);
  _spareListeners.reserve(32);
  while (_spareListeners.size() < 8) _spareListeners.push_back(std::make_unique<StepListener>(StepListener{0, nullptr}));
}

void PhysicsWorld::park(Collider& c) {
  noteChange();
  if (c._physics != this || !c._inWorld) return;
  ColliderBody& b = *c._body;
  if (b.dynamic) {
    // A body leaving the world (its object parked in a pool) comes back at rest.
    if (RigidBody* rb = c.attachedRigidBody()) {
      rb->_velocity = Vec3(0.f);
      rb->_angularVelocity = Vec3(0.f);
    }
    b.rigid->setLinearVelocity(btVector3(0, 0, 0));
    b.rigid->setAngularVelocity(btVector3(0, 0, 0));
    b.rigid->clearForces();
  }
  b.object->forceActivationState(DISABLE_SIMULATION);
  removeFromLists(c);
  b.inside.clear();
  c._inWorld = false;
  c._serial = 0;  // pending callbacks for it no longer match
  applyFilter(c);
}

void PhysicsWorld::unpark(Collider& c) {
  noteChange();
  Impl& m = *_impl;
  ColliderBody& b = *c._body;
  Node& n = c.node();
  if (++m.nextSerial == 0) ++m.nextSerial;
  c._serial = m.nextSerial;
  c._inWorld = true;
  b.offset = c.center() * b.scale;
  b.applyTriggerFlags(c.isTrigger());
  b.object->setFriction(c.friction());
  b.object->setRestitution(c.restitution());
  const btTransform t = b.objectTransform(n.position(), n.rotation());
  b.object->setWorldTransform(t);
  if (b.dynamic) {
    RigidBody* rb = c.attachedRigidBody();
    b.rigid->setInterpolationWorldTransform(t);
    b.rigid->forceActivationState(ACTIVE_TAG);
    b.rigid->setDeactivationTime(0.f);
    b.applyMass(*rb);
    b.rigid->setGravity(rb->useGravity() ? m.world.getGravity() : btVector3(0, 0, 0));
    b.rigid->setLinearVelocity(toBt(rb->_velocity));
    b.rigid->setAngularVelocity(toBt(glm::radians(rb->_angularVelocity)));
  } else if (b.rigid) {
    b.rigid->setInterpolationWorldTransform(t);
    b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.object->forceActivationState(ISLAND_SLEEPING);
  }
  b.nodeVersion = n.transformVersion();
  applyFilter(c);
  m.world.updateSingleAabb(b.object.get());
  addToLists(c);
}

void PhysicsWorld::destroy(Collider& c) {
  noteChange();
  if (c._physics != this) return;
  Impl& m = *_impl;
  if (c._inWorld && c._body->dynamic) {
    if (RigidBody* rb = c.attachedRigidBody()) {
      rb->_velocity = Vec3(0.f);
      rb->_angularVelocity = Vec3(0.f);
    }
  }
  if (c._inWorld) removeFromLists(c);
  removeFromBullet(c);
  m.slots[c._slot] = nullptr;
  m.freeSlots.push_back(c._slot);
  c._body.reset();
  c._physics = nullptr;
  c._inWorld = false;
  c._slot = -1;
  c._serial = 0;
}

void PhysicsWorld::rebuild(Collider& c) {
  noteChange();
  if (c._physics != this || !c._inWorld) return;
  RigidBody* rb = c.attachedRigidBody();
  if (c._body->dynamic && rb) {
    rb->_velocity = toVec3(c._body->rigid->getLinearVelocity());
    rb->_angularVelocity = glm::degrees(toVec3(c._body->rigid->getAngularVelocity()));
  }
  std::vector<uint64_t> inside = std::move(c._body->inside);
  removeFromLists(c);
  removeFromBullet(c);
  auto body = std::make_unique<ColliderBody>();
  ColliderShape desc;
  c.describeShape(desc);
  if (!body->buildShape(desc, safeScale(c.node().lossyScale()))) {
    // Nothing to collide with any more: gone, like a destroyed collider.
    _impl->slots[c._slot] = nullptr;
    _impl->freeSlots.push_back(c._slot);
    c._body.reset();
    c._physics = nullptr;
    c._inWorld = false;
    c._slot = -1;
    c._serial = 0;
    return;
  }
  body->buildObject(c, rb);
  if (c.isTrigger()) body->inside = std::move(inside);
  c._body = std::move(body);
  if (c._body->dynamic) {
    c._body->rigid->setLinearVelocity(toBt(rb->_velocity));
    c._body->rigid->setAngularVelocity(toBt(glm::radians(rb->_angularVelocity)));
  }
  addToBullet(c);
  addToLists(c);
}

void PhysicsWorld::applyTrigger(Collider& c) {
  noteChange();
  if (c._physics != this || !c._body) return;
  ColliderBody& b = *c._body;
  if (b.trigger == c.isTrigger()) return;
  b.applyTriggerFlags(c.isTrigger());
  if (!c._inWorld) return;
  Impl& m = *_impl;
  if (c.isTrigger()) {
    b.triggerIndex = static_cast<int32_t>(m.triggers.size());
    m.triggers.push_back(&c);
  } else if (b.triggerIndex >= 0) {
    Collider* last = m.triggers.back();
    m.triggers[b.triggerIndex] = last;
    last->_body->triggerIndex = b.triggerIndex;
    m.triggers.pop_back();
    b.triggerIndex = -1;
    b.inside.clear();
  }
  applyFilter(c);
}

void PhysicsWorld::addToBullet(Collider& c) {
  noteChange();
  Impl& m = *_impl;
  ColliderBody& b = *c._body;
  const int group = groupOf(b.layer);
  const int mask = c.isTrigger() ? 0 : static_cast<int>(_matrix.mask(b.layer));
  if (b.rigid)
    m.world.addRigidBody(b.rigid, group, mask);
  else
    m.world.addCollisionObject(b.object.get(), group, mask);
  if (b.dynamic && !c.attachedRigidBody()->useGravity()) b.rigid->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::removeFromBullet(Collider& c) {
  noteChange();
  ColliderBody& b = *c._body;
  if (b.rigid)
    _impl->world.removeRigidBody(b.rigid);
  else
    _impl->world.removeCollisionObject(b.object.get());
}

void PhysicsWorld::addToLists(Collider& c) {
  Impl& m = *_impl;
  ColliderBody& b = *c._body;
  auto& list = b.dynamic ? m.dynamics : m.followers;
  b.listIndex = static_cast<int32_t>(list.size());
  list.push_back(&c);
  if (c.isTrigger()) {
    b.triggerIndex = static_cast<int32_t>(m.triggers.size());
    m.triggers.push_back(&c);
  }
}

void PhysicsWorld::removeFromLists(Collider& c) {
  Impl& m = *_impl;
  ColliderBody& b = *c._body;
  auto removeAt = [](std::vector<Collider*>& list, int32_t& index, bool trigger) {
    if (index < 0) return;
    Collider* last = list.back();
    list[index] = last;
    if (trigger)
      last->_body->triggerIndex = index;
    else
      last->_body->listIndex = index;
    list.pop_back();
    index = -1;
  };
  removeAt(b.dynamic ? m.dynamics : m.followers, b.listIndex, false);
  removeAt(m.triggers, b.triggerIndex, true);
}

// Broadphase bits: the layer as the group and the matrix row as the mask; a trigger pairs with
// nothing (it runs its own overlap test) and a parked object has no bits at all.
void PhysicsWorld::applyFilter(Collider& c) {
  noteChange();
  ColliderBody& b = *c._body;
  btBroadphaseProxy* proxy = b.object->getBroadphaseHandle();
  if (!proxy) return;
  if (c._inWorld) {
    b.layer = c.node().layer();
    proxy->m_collisionFilterGroup = groupOf(b.layer);
    proxy->m_collisionFilterMask = c.isTrigger() ? 0 : static_cast<int>(_matrix.mask(b.layer));
  } else {
    proxy->m_collisionFilterGroup = 0;
    proxy->m_collisionFilterMask = 0;
  }
  _impl->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_impl->dispatcher);
}

void PhysicsWorld::refreshFilter(Collider& c) { applyFilter(c); }

void PhysicsWorld::refreshBody(Collider& c) {
  noteChange();
  ColliderBody& b = *c._body;
  RigidBody* rb = c.attachedRigidBody();
  if (!b.dynamic || !rb) return;
  b.applyMass(*rb);
  if (rb->useGravity()) b.rigid->setGravity(_impl->world.getGravity());
  b.rigid->activate(true);
}

void PhysicsWorld::reshape(Collider& c) {
  noteChange();
  ColliderBody& b = *c._body;
  ColliderShape desc;
  c.describeShape(desc);
  if (btBroadphaseProxy* proxy = b.object->getBroadphaseHandle())
    _impl->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_impl->dispatcher);
  if (!b.buildShape(desc, safeScale(c.node().lossyScale()))) return;  // meshes keep their triangles
  b.object->setCollisionShape(b.shape.get());
  b.offset = c.center() * b.scale;
  if (b.dynamic) {
    if (RigidBody* rb = c.attachedRigidBody()) b.applyMass(*rb);
  }
}

void PhysicsWorld::teleport(Collider& c) {
  noteChange();
  ColliderBody& b = *c._body;
  Node& n = c.node();
  const Vec3 s = safeScale(n.lossyScale());
  if (glm::any(glm::greaterThan(glm::abs(s - b.scale), Vec3(1e-5f) * glm::max(s, Vec3(1.f))))) reshape(c);
  const btTransform t = b.objectTransform(n.position(), n.rotation());
  b.object->setWorldTransform(t);
  if (b.rigid) {
    b.rigid->setInterpolationWorldTransform(t);
    if (b.dynamic) b.rigid->activate(true);
  }
  _impl->world.updateSingleAabb(b.object.get());
  b.nodeVersion = n.transformVersion();
}

void PhysicsWorld::syncTransforms() {
  Impl& m = *_impl;
  // Nothing in the scene moved or changed layer since the last pass (queries call this often).
  if (Node::changeStamp() == m.syncedStamp && m.syncedColliders == m.nextSerial) return;
  for (Collider* c : m.followers) {
    ColliderBody& b = *c->_body;
    const Node& n = c->node();
    if (n.transformVersion() != b.nodeVersion) teleport(*c);
    if (n.layer() != b.layer) refreshFilter(*c);
  }
  for (Collider* c : m.dynamics) {
    ColliderBody& b = *c->_body;
    const Node& n = c->node();
    if (n.transformVersion() != b.nodeVersion) teleport(*c);
    if (n.layer() != b.layer) refreshFilter(*c);
  }
  m.syncedStamp = Node::changeStamp();
  m.syncedColliders = m.nextSerial;
}

void PhysicsWorld::writeBack(Collider& c) {
  ColliderBody& b = *c._body;
  if (!b.rigid->isActive()) return;
  Vec3 p;
  Quat q;
  b.nodePose(p, q);
  Node& n = c.node();
  n.setPosition(p);
  n.setRotation(q);
  b.nodeVersion = n.transformVersion();
}

// --- stepping

int PhysicsWorld::addStepListener(std::function<void(float)> fn) {
  const int id = _nextListenerId++;
  // A record given back earlier is reused: a rocket listens for the length of its flight.
  std::unique_ptr<StepListener> l;
  if (!_spareListeners.empty()) {
    l = std::move(_spareListeners.back());
    _spareListeners.pop_back();
    l->id = id;
    l->fn = std::move(fn);
  } else {
    l = std::make_unique<StepListener>(StepListener{id, std::move(fn)});
  }
  if (_stepListeners.capacity() == 0) _stepListeners.reserve(32);
  _stepListeners.push_back(std::move(l));
  return id;
}

void PhysicsWorld::dropRemovedListeners() {
  size_t kept = 0;
  for (size_t i = 0; i < _stepListeners.size(); ++i) {
    if (_stepListeners[i]->id == 0) {
      _stepListeners[i]->fn = nullptr;
      if (_spareListeners.capacity() == 0) _spareListeners.reserve(32);
      _spareListeners.push_back(std::move(_stepListeners[i]));
    } else {
      _stepListeners[kept++] = std::move(_stepListeners[i]);
    }
  }
  _stepListeners.resize(kept);
}

void PhysicsWorld::removeStepListener(int id) {
  for (auto& l : _stepListeners)
    if (l->id == id) l->id = 0;
  if (!_runningListeners) dropRemovedListeners();
}

void PhysicsWorld::runStepListeners(float dt) {
  if (_stepListeners.empty()) return;
  _runningListeners = true;
  const size_t n = _stepListeners.size();
  for (size_t i = 0; i < n; ++i) {
    StepListener* l = _stepListeners[i].get();
    if (l->id != 0) l->fn(dt);
  }
  _runningListeners = false;
  dropRemovedListeners();
}

void PhysicsWorld::step(float scaledSeconds) {
  if (!(scaledSeconds > 0.f)) return;
  _accumulator += scaledSeconds;
  const double fixed = _fixedStep;
  int ran = 0;
  bool simulated = false;
  // The tolerance keeps 1/60 s frames from alternating between zero and two steps.
  while (_accumulator + 1e-6 >= fixed) {
    if (ran == _maxSubSteps) {
      _accumulator = 0.0;
      break;
    }
    _accumulator -= fixed;
    simulated = substep(_fixedStep) || simulated;
    ++ran;
  }
  if (_accumulator < 0.0) _accumulator = 0.0;
  if (ran > 0) {
    // Trigger volumes hold what they held while nothing moved.
    if (simulated) detectTriggers();
    dispatchEvents();
  }
}

bool PhysicsWorld::idle() const {
  // Called after syncTransforms: every collider moved, re-layered, enabled or parked since the
  // last simulated step counts as a change, so a scene whose other nodes move (the hub's view,
  // its UI) leaves a world of parked pool objects unstepped.
  if (_changes != _simulatedChanges) return false;
  for (const Collider* c : _impl->dynamics)
    if (c->_body->rigid->isActive()) return false;
  return true;
}

bool PhysicsWorld::substep(float dt) {
  Impl& m = *_impl;
  syncTransforms();
  runStepListeners(dt);
  syncTransforms();
  ++_stepCount;
  if (idle()) return false;
  for (Collider* c : m.dynamics) c->_body->preVelocity = c->_body->rigid->getLinearVelocity();
  m.world.stepSimulation(dt, 0, dt);
  ++_simulatedSteps;
  for (Collider* c : m.dynamics) writeBack(*c);
  collectContacts();
  dispatchEvents();
  _simulatedChanges = _changes;
  return true;
}

void PhysicsWorld::collectContacts() {
  Impl& m = *_impl;
  m.touchingNext.clear();
  const int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* mf = m.dispatcher.getManifoldByIndexInternal(i);
    const int points = mf->getNumContacts();
    if (points == 0) continue;
    Collider* a = colliderOf(mf->getBody0());
    Collider* b = colliderOf(mf->getBody1());
    if (!a || !b || (!a->hasCollisionListener() && !b->hasCollisionListener())) continue;
    // A point touches when the shapes meet, or when the solver had to hold the bodies apart
    // this step (a fast body's predicted contact: it reached the surface within the step).
    int best = -1;
    btScalar bestDistance = BT_LARGE_FLOAT;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = mf->getContactPoint(j);
      const btScalar d = pt.getDistance();
      if ((d <= kTouching || pt.m_appliedImpulse > 0) && d < bestDistance) {
        bestDistance = d;
        best = j;
      }
    }
    if (best < 0) continue;
    const uint64_t key = pairKey(a->_serial, b->_serial);
    // One pair can own two manifolds in a step (a predicted one and a real one).
    if (std::find(m.touchingNext.begin(), m.touchingNext.end(), key) != m.touchingNext.end()) continue;
    m.touchingNext.push_back(key);
    if (std::binary_search(m.touching.begin(), m.touching.end(), key)) continue;
    const btManifoldPoint& pt = mf->getContactPoint(best);
    Impl::Event e;
    e.kind = Impl::EventKind::Collision;
    e.slotA = a->_slot;
    e.serialA = a->_serial;
    e.slotB = b->_slot;
    e.serialB = b->_serial;
    e.point = toVec3(pt.getPositionWorldOnB());
    e.pointOnA = toVec3(pt.getPositionWorldOnA());
    e.normal = toVec3(pt.m_normalWorldOnB);
    e.speed = glm::length(toVec3(a->_body->preVelocity - b->_body->preVelocity));
    m.events.push_back(e);
  }
  std::sort(m.touchingNext.begin(), m.touchingNext.end());
  m.touchingNext.erase(std::unique(m.touchingNext.begin(), m.touchingNext.end()), m.touchingNext.end());
  std::swap(m.touching, m.touchingNext);
}

namespace {
// What a trigger volume contains: non-trigger colliders on layers its layer collides with.
struct TriggerCallback : btCollisionWorld::ContactResultCallback {
  TriggerCallback(const btCollisionObject* self, uint32_t layers, std::vector<uint64_t>& out) : self(self), layers(layers), out(out) {}
  bool needsCollision(btBroadphaseProxy* p) const override {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o != self && (static_cast<uint32_t>(p->m_collisionFilterGroup) & layers) && !isTriggerObject(o);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                           int) override {
    if (cp.getDistance() > kOverlapping) return 0;
    const btCollisionObject* o = w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
    const Collider* c = colliderOf(o);
    out.push_back(slotKey(ColliderAccess::slot(*c), ColliderAccess::serial(*c)));
    return 0;
  }
  const btCollisionObject* self;
  uint32_t layers;
  std::vector<uint64_t>& out;
};
}  // namespace

void PhysicsWorld::detectTriggers() {
  Impl& m = *_impl;
  if (m.triggers.empty()) return;
  syncTransforms();
  for (Collider* t : m.triggers) {
    ColliderBody& b = *t->_body;
    if (!t->hasTriggerListener()) {
      b.inside.clear();
      continue;
    }
    b.insideNext.clear();
    TriggerCallback cb(b.object.get(), _matrix.mask(b.layer), b.insideNext);
    m.world.contactTest(b.object.get(), cb);
    std::sort(b.insideNext.begin(), b.insideNext.end());
    b.insideNext.erase(std::unique(b.insideNext.begin(), b.insideNext.end()), b.insideNext.end());
    auto event = [&](Impl::EventKind kind, uint64_t k) {
      Impl::Event e{};
      e.kind = kind;
      e.slotA = t->_slot;
      e.serialA = t->_serial;
      e.slotB = static_cast<int32_t>(k >> 32);
      e.serialB = static_cast<uint32_t>(k & 0xFFFFFFFFu);
      m.events.push_back(e);
    };
    for (uint64_t k : b.insideNext)
      if (!std::binary_search(b.inside.begin(), b.inside.end(), k)) event(Impl::EventKind::TriggerEnter, k);
    for (uint64_t k : b.inside)
      if (!std::binary_search(b.insideNext.begin(), b.insideNext.end(), k)) event(Impl::EventKind::TriggerExit, k);
    std::swap(b.inside, b.insideNext);
  }
}

bool PhysicsWorld::alive(int32_t slot, uint32_t serial) const {
  const auto& slots = _impl->slots;
  return slot >= 0 && static_cast<size_t>(slot) < slots.size() && slots[slot] && slots[slot]->_serial == serial;
}

void PhysicsWorld::dispatchEvents() {
  Impl& m = *_impl;
  // Callbacks may disable, park or destroy colliders: every delivery checks both sides again.
  for (size_t i = 0; i < m.events.size(); ++i) {
    const Impl::Event e = m.events[i];
    if (!alive(e.slotA, e.serialA) || !alive(e.slotB, e.serialB)) continue;
    Collider* a = m.slots[e.slotA];
    Collider* b = m.slots[e.slotB];
    switch (e.kind) {
      case Impl::EventKind::Collision: {
        if (a->_onCollisionEnter) {
          auto fn = a->_onCollisionEnter;
          fn(Contact{a, b, e.point, e.normal, e.speed});
        }
        if (!alive(e.slotA, e.serialA) || !alive(e.slotB, e.serialB)) break;
        if (b->_onCollisionEnter) {
          auto fn = b->_onCollisionEnter;
          fn(Contact{b, a, e.pointOnA, -e.normal, e.speed});
        }
        break;
      }
      case Impl::EventKind::TriggerEnter:
        if (a->_onTriggerEnter) {
          auto fn = a->_onTriggerEnter;
          fn(*b);
        }
        break;
      case Impl::EventKind::TriggerExit:
        if (a->_onTriggerExit) {
          auto fn = a->_onTriggerExit;
          fn(*b);
        }
        break;
    }
  }
  m.events.clear();
}

// --- queries

int PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hits, int capacity,
                             const QueryFilter& filter) {
  const Vec3 dir = normalizeSafe(direction);
  if (capacity <= 0 || !hits || !(maxDistance > 0.f) || dir == Vec3(0.f)) return 0;
  syncTransforms();
  AllHitsCallback cb(hits, capacity, filter);
  _impl->world.rayTest(toBt(origin), toBt(origin + dir * maxDistance), cb);
  for (int i = 0; i < cb.count; ++i) {
    hits[i].distance *= maxDistance;
    hits[i].point = origin + dir * hits[i].distance;
  }
  return cb.count;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
  const Vec3 dir = normalizeSafe(direction);
  if (!(maxDistance > 0.f) || dir == Vec3(0.f)) return false;
  syncTransforms();
  ClosestHitCallback cb(filter);
  _impl->world.rayTest(toBt(origin), toBt(origin + dir * maxDistance), cb);
  if (!cb.hasHit()) return false;
  Collider* c = colliderOf(cb.m_collisionObject);
  hit.collider = c;
  hit.node = &c->node();
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = toVec3(cb.normal);
  return true;
}

int PhysicsWorld::overlapSphere(const Vec3& centre, float radius, Collider** out, int capacity, const QueryFilter& filter) {
  if (capacity <= 0 || !out || !(radius > 0.f)) return 0;
  Impl& m = *_impl;
  syncTransforms();
  m.probeShape.setUnscaledRadius(radius);
  m.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  if (++m.queryStamp == 0) ++m.queryStamp;
  OverlapCallback cb(&m.probe, toBt(centre), radius, out, capacity, filter, m.queryStamp);
  m.world.contactTest(&m.probe, cb);
  return cb.count;
}

}  // namespace engine
