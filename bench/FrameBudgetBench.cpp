// What a battle frame spends on the UI walk, on hit zones following animated joints and on a
// crowd of zombies, at the sizes a battle reaches.
// BM_UiLayout/200/P: the UI's layout pass over 200 elements (a hub-like screen with a faded
//   group and a row, and 30 head panels); P of the head panels move every frame (0: nothing
//   changed since the last layout).
// BM_HitZoneSync/300: 50 walking figures with six hit zones each on animated joints; every
//   zone moves every frame; one physics step and one shot through the crowd per frame.
// BM_NavCrowd/N: N agents crowding towards one point of a town, one navigation update.
// Each reports heap allocations per iteration ("allocs"); once warm there should be none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

engine::Node* uiNode(engine::Node* parent, engine::Vec2 size, engine::Vec2 at, bool image = true) {
  engine::Node* n = parent->createChild("e");
  n->addComponent<engine::RectTransform>()->setSizeDelta(size);
  n->setLocalPosition(engine::Vec3(at, 0.f));
  if (image) n->addComponent<engine::Image>();
  return n;
}

void BM_UiLayout(benchmark::State& state) {
  engine::UiSystem::reset();
  engine::UiSystem::setScreenSize(engine::Vec2(1280.f, 720.f));
  engine::World world;
  const int total = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(1));
  int made = 0;
  // The screen: panels of buttons, a faded group and a row of icons.
  engine::Node* screen = world.persistentRoot().createChild("screen");
  screen->addComponent<engine::RectTransform>();
  screen->addComponent<engine::Canvas>();
  engine::Node* fade = uiNode(screen, {600.f, 400.f}, {0.f, 0.f}, false);
  fade->addComponent<engine::FadeGroup>()->setAlpha(0.8f);
  engine::Node* row = uiNode(screen, {700.f, 60.f}, {0.f, -300.f});
  row->addComponent<engine::HorizontalLayout>();
  made += 2;
  for (int i = 0; i < 8; ++i, ++made) uiNode(row, {60.f, 60.f}, {0.f, 0.f});
  // Head panels: a backing, a bar and its fill each, on their own canvas.
  engine::Node* heads = world.persistentRoot().createChild("heads");
  heads->addComponent<engine::RectTransform>();
  heads->addComponent<engine::Canvas>()->setSortingOrder(-1);
  std::vector<engine::Node*> panels;
  for (int i = 0; i < 30; ++i) {
    engine::Node* p = uiNode(heads, {80.f, 20.f}, {static_cast<float>(i * 20 - 300), 100.f});
    engine::Node* bar = uiNode(p, {70.f, 8.f}, {0.f, 0.f});
    uiNode(bar, {70.f, 8.f}, {0.f, 0.f});
    panels.push_back(p);
    made += 3;
  }
  for (int i = 0; made < total; ++i) {
    engine::Node* panel = uiNode(i % 3 == 0 ? fade : screen, {200.f, 120.f},
                                 {static_cast<float>((i * 37) % 600 - 300), static_cast<float>((i * 53) % 400 - 200)});
    ++made;
    for (int k = 0; k < 3 && made < total; ++k, ++made) uiNode(panel, {50.f, 30.f}, {static_cast<float>(k * 55 - 55), 0.f});
  }
  engine::UiSystem::layout();
  float t = 0.f;
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    t += 1.f / 60.f;
    for (int i = 0; i < moving; ++i)
      panels[static_cast<size_t>(i)]->setLocalPosition(
          engine::Vec3(static_cast<float>(i * 20 - 300) + std::sin(t + i) * 30.f, 100.f + std::cos(t) * 10.f, 0.f));
    engine::UiSystem::layout();
    benchmark::DoNotOptimize(engine::UiSystem::drawList().data());
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["items"] = static_cast<double>(engine::UiSystem::drawList().size());
  engine::UiSystem::reset();
}
BENCHMARK(BM_UiLayout)->Args({200, 0})->Args({200, 30})->Unit(benchmark::kMicrosecond);

// A walking figure: root → hips → spine → head, arms on the spine, legs on the hips.
struct Figure {
  engine::Node* root;
  engine::Node* joints[6];
};

void BM_HitZoneSync(benchmark::State& state) {
  engine::World world;
  engine::PhysicsWorld physics;
  constexpr int kZoneLayer = 12;
  for (int l = 0; l < 32; ++l) physics.setLayersCollide(kZoneLayer, l, false);
  const int figures = static_cast<int>(state.range(0)) / 6;
  std::vector<Figure> crowd;
  for (int f = 0; f < figures; ++f) {
    Figure fig;
    fig.root = world.sceneRoot().createChild("zombie");
    fig.root->setPosition({static_cast<float>(f % 10) * 2.f - 10.f, 0.f, static_cast<float>(f / 10) * 2.f + 5.f});
    engine::Node* hips = fig.root->createChild("hips");
    hips->setLocalPosition({0.f, 1.f, 0.f});
    engine::Node* spine = hips->createChild("spine");
    spine->setLocalPosition({0.f, 0.3f, 0.f});
    fig.joints[0] = spine->createChild("head");
    fig.joints[0]->setLocalPosition({0.f, 0.5f, 0.f});
    fig.joints[0]->addComponent<engine::SphereCollider>(0.15f);
    fig.joints[1] = spine;
    spine->addComponent<engine::CapsuleCollider>(0.2f, 0.6f);
    fig.joints[2] = spine->createChild("armL");
    fig.joints[2]->setLocalPosition({-0.3f, 0.3f, 0.f});
    fig.joints[3] = spine->createChild("armR");
    fig.joints[3]->setLocalPosition({0.3f, 0.3f, 0.f});
    fig.joints[4] = hips->createChild("legL");
    fig.joints[4]->setLocalPosition({-0.15f, 0.f, 0.f});
    fig.joints[5] = hips->createChild("legR");
    fig.joints[5]->setLocalPosition({0.15f, 0.f, 0.f});
    for (int j = 2; j < 6; ++j) fig.joints[j]->addComponent<engine::CapsuleCollider>(0.08f, 0.6f);
    for (engine::Node* j : fig.joints) j->setLayer(kZoneLayer);
    crowd.push_back(fig);
  }
  // The joints' poses come from a sampled walk cycle, as the animator's do.
  constexpr int kPoses = 64;
  std::vector<engine::Quat> swing, twist;
  for (int k = 0; k < kPoses; ++k) {
    const float a = static_cast<float>(k) / kPoses * 6.2831853f;
    swing.push_back(engine::eulerToQuat({std::sin(a) * 30.f, 0.f, 0.f}));
    twist.push_back(engine::eulerToQuat({std::sin(a) * 5.f, std::sin(a * 0.5f) * 10.f, 0.f}));
  }
  int tick = 0;
  engine::RaycastHit hit;
  auto frame = [&] {
    ++tick;
    for (size_t f = 0; f < crowd.size(); ++f) {
      Figure& fig = crowd[f];
      const int pose = tick + static_cast<int>(f);
      fig.root->setLocalPosition(fig.root->localPosition() + engine::Vec3(0.f, 0.f, -0.02f));
      fig.joints[0]->setLocalRotation(twist[static_cast<size_t>((pose + 7) % kPoses)]);
      fig.joints[1]->setLocalRotation(twist[static_cast<size_t>(pose % kPoses)]);
      for (int j = 2; j < 6; ++j) fig.joints[j]->setLocalRotation(swing[static_cast<size_t>((pose + j * 16) % kPoses)]);
    }
    physics.step(1.f / 60.f);
    benchmark::DoNotOptimize(physics.raycast({0.f, 1.5f, -20.f}, {0.f, 0.f, 1.f}, 200.f, hit));
  };
  for (int i = 0; i < 10; ++i) frame();
  const uint64_t before = allocationCount();
  for (auto _ : state) frame();
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["zones"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_HitZoneSync)->Arg(300)->Unit(benchmark::kMicrosecond);

struct Lcg {
  uint32_t seed;
  float next() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  }
};

// Open ground with a few buildings: the crowd closes in on the square in the middle.
engine::NavMeshInput square() {
  engine::NavMeshInput in;
  in.addGround({0, 0, 0}, 100, 100);
  for (int bx = 0; bx < 4; ++bx)
    for (int bz = 0; bz < 4; ++bz)
      if ((bx == 1 || bx == 2) && (bz == 1 || bz == 2))
        continue;
      else
        in.addObstacle({-36.f + bx * 24.f, 3.f, -36.f + bz * 24.f}, {10.f, 6.f, 10.f}, 0.f);
  return in;
}

void BM_NavCrowd(benchmark::State& state) {
  engine::World world;
  engine::NavWorld nav;
  nav.setMesh(engine::NavMeshBuilder::build(square()).mesh);
  Lcg r{99u};
  const engine::Vec3 goal(0.f, 0.f, 0.f);
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* n = world.sceneRoot().createChild("zombie");
    engine::Vec3 p;
    while (!nav.nearestPoint({r.next() * 90.f - 45.f, 0.f, r.next() * 90.f - 45.f}, 1.f, p)) {}
    n->setPosition(p);
    auto* a = n->addComponent<engine::NavAgent>();
    a->radius = 0.4f;
    a->speed = 2.f + r.next() * 3.f;
    a->stoppingDistance = 0.5f;
    a->setDestination(goal);
  }
  // Let them close in so the crowd around the goal is dense.
  for (int i = 0; i < 600; ++i) nav.update(1.f / 60.f);
  const uint64_t before = allocationCount();
  for (auto _ : state) nav.update(1.f / 60.f);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavCrowd)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
