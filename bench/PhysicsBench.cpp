// Ray casts through the physics world's API against the same ray straight through Bullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace {

// A street full of characters and props: boxes, spheres and capsules scattered over a band
// 20 units wide and 200 long; the ray runs down the middle of it.
struct Placement {
  int kind;  // 0 box, 1 sphere, 2 capsule
  engine::Vec3 position;
};

// The seed is fixed, so both ray benchmarks get the same placements for the same count. Kinds take
// turns: 200 placements give 67 boxes, 67 spheres and 66 capsules.
std::vector<Placement> street(int count) {
  std::vector<Placement> out;
  uint32_t seed = 12345u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  // Braces evaluate from left to right, so x always takes the first draw and z the second; a
  // constructor call in parentheses would leave that order open.
  for (int i = 0; i < count; ++i) out.push_back({i % 3, {next() * 20.f - 10.f, 1.f, next() * 200.f}});
  return out;
}

// Starts 10 units before the nearest possible centre (z = 0), at the height of 1 that all centres
// share. Whether a shape is hit therefore depends on its x alone: a sphere of radius 0.6 needs |x|
// below about 0.6.
const engine::Vec3 kOrigin(0.f, 1.f, -10.f);
const engine::Vec3 kDirection(0.f, 0.f, 1.f);

void BM_RayAllHits(benchmark::State& state) {
  engine::World world;
  engine::PhysicsWorld physics;
  for (const Placement& p : street(static_cast<int>(state.range(0)))) {
    engine::Node* n = world.sceneRoot().createChild("thing");
    n->setPosition(p.position);
    n->setLayer(18);
    if (p.kind == 0)
      n->addComponent<engine::BoxCollider>(engine::Vec3(1.f, 2.f, 1.f));
    else if (p.kind == 1)
      n->addComponent<engine::SphereCollider>(0.6f);
    else
      n->addComponent<engine::CapsuleCollider>(0.4f, 1.8f);
  }
  // Room for ten hits, allocated once outside the loop, so the result array adds nothing to the
  // allocation count.
  engine::RaycastHit hits[10];
  int count = 0;
  // There is no warm-up cast, so whatever the first casts allocate is spread over the iterations.
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    count = physics.raycastAll(kOrigin, kDirection, engine::PhysicsWorld::kUnlimited, hits, 10);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["hits"] = count;
}
BENCHMARK(BM_RayAllHits)->Arg(200);

void BM_BulletRawRay(benchmark::State& state) {
  // The collision world keeps pointers to these three without owning them, so they are declared
  // first and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Bullet takes half extents: (0.5, 1, 0.5) is the 1 × 2 × 1 box of the other benchmark.
  btBoxShape box(btVector3(0.5f, 1.f, 0.5f));
  btSphereShape sphere(0.6f);
  // Bullet's capsule height leaves out the round ends: 1.8 overall less 2 × 0.4 gives 1. One shape
  // of each kind serves all objects of that kind.
  btCapsuleShape capsule(0.4f, 1.f);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (const Placement& p : street(static_cast<int>(state.range(0)))) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.kind == 0   ? static_cast<btCollisionShape*>(&box)
                         : p.kind == 1 ? static_cast<btCollisionShape*>(&sphere)
                                       : &capsule);
    // Set before the object is added, because adding computes its broadphase bounds from the
    // current transform, and a ray test does not refresh them.
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  const btVector3 from(kOrigin.x, kOrigin.y, kOrigin.z);
  // Bullet casts between two points, so the unit direction is scaled to the same length that the
  // other benchmark passes as its distance.
  const btVector3 to = from + btVector3(kDirection.x, kDirection.y, kDirection.z) * engine::PhysicsWorld::kUnlimited;
  int count = 0;
  for (auto _ : state) {
    // The callback appends its hits, so each cast needs a fresh one; reusing it would pile up
    // earlier results. Growing its arrays is part of the measured time, and it has no limit of ten
    // hits.
    btCollisionWorld::AllHitsRayResultCallback cb(from, to);
    world.rayTest(from, to, cb);
    count = cb.m_collisionObjects.size();
    benchmark::DoNotOptimize(cb.m_hitFractions);
  }
  state.counters["hits"] = count;
}
BENCHMARK(BM_BulletRawRay)->Arg(200);

// A character's colliders (a body box and ten hit zones) parked and taken back from a pool.
void BM_ColliderReuse(benchmark::State& state) {
  engine::World world;
  engine::PhysicsWorld physics;
  engine::Node* zombie = world.sceneRoot().createChild("zombie");
  zombie->addComponent<engine::BoxCollider>(engine::Vec3(0.6f, 1.8f, 0.6f));
  for (int i = 0; i < 10; ++i) {
    engine::Node* zone = zombie->createChild("zone");
    zone->setLocalPosition({0.f, 0.2f * i, 0.f});
    zone->addComponent<engine::CapsuleCollider>(0.1f, 0.5f);
  }
  float z = 0.f;
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    zombie->setActive(false);
    // Moved while inactive and by 0.01 each time, so the colliders come back at a new place in
    // every cycle, as a pooled character would.
    zombie->setPosition({0.f, 0.f, z += 0.01f});
    zombie->setActive(true);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColliderReuse);

}  // namespace
