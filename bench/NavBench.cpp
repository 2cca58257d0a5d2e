// Navigation mesh builds for a stage-sized town and a crowd of agents walking it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/World.h"

namespace {

// Linear congruential generator: the 32-bit state wraps modulo 2^32, so a fixed seed repeats the
// same sequence from run to run.
struct Lcg {
  uint32_t seed;
  float next() {
    seed = seed * 1664525u + 1013904223u;
    // Drops the low 8 bits, which repeat with short periods in such a generator. The remaining 24
    // bits fit a float exactly, so the result is at least 0 and stays below 1: the largest is
    // (2^24 - 1) / 2^24.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  }
};

// A 120 × 120 town: a 6 × 6 grid of blocks, each a closed building of varied size on an
// 8-unit street grid, a few turned; parked cars and crates along the streets.
engine::NavMeshInput town() {
  engine::NavMeshInput in;
  Lcg r{777u};
  in.addGround({0, 0, 0}, 120, 120);
  for (int bx = 0; bx < 6; ++bx)
    for (int bz = 0; bz < 6; ++bz) {
      const engine::Vec3 centre(-50.f + bx * 20.f, 0.f, -50.f + bz * 20.f);
      const engine::Vec3 size(8.f + r.next() * 4.f, 4.f + r.next() * 8.f, 8.f + r.next() * 4.f);
      // The centre is raised by half the height so that the building stands on the ground. The
      // turn goes to blocks where bx + bz is 0, 5 or 10: 8 of the 36.
      in.addObstacle(centre + engine::Vec3(0, size.y * 0.5f, 0), size, (bx + bz) % 5 == 0 ? 15.f : 0.f);
    }
  for (int i = 0; i < 40; ++i) {
    const bool alongX = i % 2 == 0;
    const float lane = -60.f + 10.f + 20.f * (i % 6);
    const float along = r.next() * 110.f - 55.f;
    const engine::Vec3 p = alongX ? engine::Vec3(along, 0.75f, lane) : engine::Vec3(lane, 0.75f, along);
    // The 4.5-unit side follows the direction of travel, then a turn between -10 and 10 breaks the
    // alignment.
    in.addObstacle(p, alongX ? engine::Vec3(4.5f, 1.5f, 2.f) : engine::Vec3(2.f, 1.5f, 4.5f), r.next() * 20.f - 10.f);
  }
  return in;
}

void BM_NavMeshBuildStage(benchmark::State& state) {
  const engine::NavMeshInput in = town();
  int polys = 0;
  // The input is made before the loop, so the time covers the build and the release of its result,
  // not the making of the town.
  for (auto _ : state) {
    auto result = engine::NavMeshBuilder::build(in);
    // A build without a mesh shows up as 0 polygons in the report.
    polys = result.mesh ? result.mesh->polygonCount() : 0;
    benchmark::DoNotOptimize(result.mesh);
  }
  state.counters["polys"] = polys;
}
BENCHMARK(BM_NavMeshBuildStage)->Unit(benchmark::kMillisecond);

void BM_NavMeshCachedStage(benchmark::State& state) {
  const engine::NavMeshInput in = town();
  // The process id keeps two benchmark runs at the same time out of each other's folder.
  const std::string dir = (std::filesystem::temp_directory_path() / ("hg-navbench-" + std::to_string(::getpid()))).string();
  // This untimed build fills the folder, so the timed calls with the same input and folder can be
  // answered from it.
  engine::NavMeshBuilder::build(in, {}, dir);
  bool cached = false;
  for (auto _ : state) {
    auto result = engine::NavMeshBuilder::build(in, {}, dir);
    // Holds the last iteration's answer; a reported 0 means the times are those of a full build,
    // not of a cache read.
    cached = result.fromCache;
    benchmark::DoNotOptimize(result.mesh);
  }
  state.counters["fromCache"] = cached;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavMeshCachedStage)->Unit(benchmark::kMillisecond);

// One navigation update of `n` agents walking between random points of the town.
void BM_NavAgents(benchmark::State& state) {
  engine::World world;
  engine::NavWorld nav;
  nav.setMesh(engine::NavMeshBuilder::build(town()).mesh);
  Lcg r{4242u};
  auto somewhere = [&] {
    engine::Vec3 p;
    // Draws points between -55 and 55 on both axes until one lies within 1 unit of the mesh. The
    // loop ends only on success, so the mesh has to be set before the first call.
    while (!nav.nearestPoint({r.next() * 110.f - 55.f, 0.f, r.next() * 110.f - 55.f}, 1.f, p)) {}
    return p;
  };
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* n = world.sceneRoot().createChild("agent");
    n->setPosition(somewhere());
    auto* a = n->addComponent<engine::NavAgent>();
    a->radius = 0.4f;
    a->speed = 1.5f + r.next() * 2.5f;
    a->stoppingDistance = 0.5f;
    a->setDestination(somewhere());
    agents.push_back(a);
  }
  for (int i = 0; i < 120; ++i) nav.update(1.f / 60.f);  // get the crowd moving
  // Read after the 120 warm-up updates (two simulated seconds), which keeps set-up and early
  // growth out of the average.
  const uint64_t before = allocationCount();
  // Agents within 0.5 of their goal get a new one, otherwise the crowd would come to rest and the
  // updates would measure idle agents. Picking the point and setting the destination count towards
  // both the time and the allocations.
  for (auto _ : state) {
    nav.update(1.f / 60.f);
    for (engine::NavAgent* a : agents)
      if (a->remainingDistance() <= a->stoppingDistance) a->setDestination(somewhere());
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavAgents)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
