// Renderer CPU cost with the null device (what a headless battle frame pays, and the CPU
// half of a windowed one).
// BM_RenderSubmit/N: N mesh renderers over a town (20 shared meshes, a tenth on a layer the
// cameras do not draw, a tenth of them moving each frame like animated joints), a main
// camera and a gun camera, the sun's shadow map: cull, sort, batch and submit one frame.
// BM_RenderBillboards/N: N live particles in 10 effects plus trails, turned into sorted quads.
// Both report heap allocations per frame ("allocs"; 0 once warm).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {
using engine::Vec3;
using engine::Vec4;

struct RenderBenchScene {
  engine::World world;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<engine::Node*> movers;

  RenderBenchScene() {
    engine::RenderSettings::get() = engine::RenderSettings{};
    auto device = std::make_unique<engine::NullRenderDevice>();
    device->setKeepDetail(false);
    renderer = std::make_unique<engine::Renderer>(std::move(device));
    engine::Node& root = world.persistentRoot();
    engine::Node* cam = root.createChild("MainCamera");
    cam->setLocalPosition(Vec3(0, 12, -30));
    cam->setLocalEulerAngles(Vec3(12, 0, 0));
    auto* c = cam->addComponent<engine::Camera>();
    c->setMain(true);
    c->setFieldOfView(66.f);
    c->setCullingMask(~(1u << 5));
    auto* gun = cam->createChild("GunCamera")->addComponent<engine::Camera>();
    gun->setOrder(1);
    gun->setClearMode(engine::CameraClear::Depth);
    gun->setCullingMask(1u << 30);
    engine::Node* sun = root.createChild("Sun");
    sun->setLocalEulerAngles(Vec3(45, 100, 0));
    sun->addComponent<engine::DirectionalLight>();
  }

  void addMeshes(int n) {
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (int k = 0; k < 20; ++k) {
      engine::MeshBuilder b;
      b.addBox(Vec3(1.f + k * 0.1f, 2.f, 1.f), Vec4(0.6f, 0.5f, 0.4f, 1.f));
      b.addCylinder(0.3f, 1.f, Vec4(0.3f), engine::MeshBuilder::placement(Vec3(0, 1.5f, 0)));
      meshes.push_back(b.build());
    }
    engine::Node& root = world.persistentRoot();
    for (int i = 0; i < n; ++i) {
      engine::Node* node = root.createChild("m");
      node->setLocalPosition(Vec3(static_cast<float>(i % 40) * 3.f - 60.f, 0.f, static_cast<float>(i / 40) * 4.f));
      node->setLayer(i % 10 == 0 ? 5 : 18);
      node->addComponent<engine::MeshRenderer>(meshes[static_cast<size_t>(i) % meshes.size()]);
      if (i % 10 == 5) movers.push_back(node);
    }
  }
};

void BM_RenderSubmit(benchmark::State& state) {
  RenderBenchScene s;
  s.addMeshes(static_cast<int>(state.range(0)));
  float t = 0.f;
  for (int i = 0; i < 3; ++i) s.renderer->render(1280, 720);  // warm: buffers reach their size
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    t += 0.016f;
    for (engine::Node* m : s.movers) m->setLocalEulerAngles(Vec3(0.f, t * 40.f, 0.f));
    s.renderer->render(1280, 720);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["instances"] = s.renderer->stats().meshInstances;
  state.counters["batches"] = s.renderer->stats().meshBatches;
  state.counters["casters"] = s.renderer->stats().shadowCasters;
}
BENCHMARK(BM_RenderSubmit)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RenderBillboards(benchmark::State& state) {
  RenderBenchScene s;
  const int perSystem = static_cast<int>(state.range(0)) / 10;
  std::vector<engine::TrailRenderer*> trails;
  for (int i = 0; i < 10; ++i) {
    engine::Node* fx = s.world.persistentRoot().createChild("fx");
    fx->setLocalPosition(Vec3(i * 4.f - 20.f, 1.f, 20.f + i));
    fx->setLocalScale(Vec3(0.f));
    engine::ParticleSystem::Settings ps;
    ps.rate = static_cast<float>(perSystem);
    ps.lifetime = engine::Vec2(1.f);
    ps.maxParticles = perSystem;
    ps.blend = i % 2 ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    auto* p = fx->addComponent<engine::ParticleSystem>(ps);
    for (int f = 0; f < 90; ++f) p->simulate(1.f / 60.f);
    engine::Node* bullet = s.world.persistentRoot().createChild("bullet");
    trails.push_back(bullet->addComponent<engine::TrailRenderer>());
    for (int f = 0; f < 20; ++f) {
      bullet->setLocalPosition(Vec3(i * 2.f, 3.f, f * 1.f));
      trails.back()->record(0.005f);
    }
  }
  for (int i = 0; i < 3; ++i) s.renderer->render(1280, 720);
  const uint64_t before = allocationCount();
  for (auto _ : state) s.renderer->render(1280, 720);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["quads"] = s.renderer->stats().billboardQuads;
}
BENCHMARK(BM_RenderBillboards)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
