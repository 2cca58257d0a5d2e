// Pool reuse against building the same node tree anew. The template is zombie-sized: a root
// with a pooled component, a jointed body of 15 joints and 6 hit zones, each with a part
// component whose authored parameters (shape, size, centre, mesh) are read when it is built,
// as colliders and mesh renderers are, and a few marker nodes.
// BM_PoolReuse returns an object and takes it again (the pool's steady state in a battle);
// BM_FreshInstance instantiates the template and places the tree, as a pool-less game would.
// Both report allocations per iteration ("allocs").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "AllocationCounter.h"
#include "engine/app/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateParams.h"
#include "engine/scene/World.h"
#include "game/app/GameComponentTypes.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/GameResourceLoad.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabObject.h"

namespace {

// Stands for a collider or a mesh part: its parameters are read when the template is built.
struct BenchPart : engine::Component {
  std::string shape, mesh, color;
  float radius = 0.f, height = 0.f;
  engine::Vec3 center{0.f};
  bool wantsUpdate() const override { return false; }
};

void registerBenchPart() {
  engine::ComponentRegistry::add("BenchPart", [](engine::TemplateParams& p) {
    auto c = std::make_unique<BenchPart>();
    c->shape = p.text("shape", "box");
    c->radius = p.number("radius", 0.5f);
    c->height = p.number("height", 1.f);
    c->center = p.vec3("center", engine::Vec3(0.f));
    c->mesh = p.text("mesh", "");
    c->color = p.text("color", "");
    return c;
  });
}

nlohmann::json zombieTemplate() {
  using nlohmann::json;
  auto part = [](const char* shape) {
    return json::array({json{{"type", "BenchPart"},
                             {"shape", shape},
                             {"radius", 0.12},
                             {"height", 0.35},
                             {"center", {0, 0.1, 0}},
                             {"mesh", "limb"},
                             {"color", "skin"}}});
  };
  auto joint = [&](const char* name, json children = json::array()) {
    return json{{"name", name}, {"position", {0, 0.3, 0}}, {"components", part("box")}, {"children", children}};
  };
  auto zone = [&](const char* name, const char* tag) {
    return json{{"name", name}, {"tag", tag}, {"layer", 17}, {"components", part("capsule")}};
  };
  json leg = [&](const char* side) {
    return joint(side, json::array({joint("Knee", json::array({joint("Foot"), zone("ZoneLeg", "CharacterBody")}))}));
  }("LegL");
  json body = joint(
      "Pelvis",
      json::array({
          joint(
              "Spine",
              json::array({joint("Chest", json::array({
                                              joint("Neck", json::array({joint("Head", json::array({zone("ZoneHead", "CharacterHead")}))})),
                                              joint("ArmL", json::array({joint("ElbowL", json::array({joint("HandL")}))})),
                                              joint("ArmR", json::array({joint("ElbowR", json::array({joint("HandR")}))})),
                                              zone("ZoneChest", "CharacterBody"),
                                          })),
                           zone("ZoneBelly", "CharacterBody")})),
          leg,
          joint("LegR", json::array({joint("KneeR", json::array({joint("FootR"), zone("ZoneLegR", "CharacterBody")}))})),
      }));
  return json{{"name", "pkBenchZombie"},
              {"tag", "Character"},
              {"layer", 21},
              {"components", json::array({json{{"type", "PrefabObj"}}})},
              {"children", json::array({body, json{{"name", "HeadPanel"}},
                                        json{{"name", "Skins"}, {"children", json::array({joint("Skin1"), joint("Skin2")})}}})}};
}

struct PoolBenchWorld {
  std::string dir = (std::filesystem::temp_directory_path() / "highground_pool_bench").string();
  std::unique_ptr<engine::World> world;
  PoolBenchWorld() {
    std::filesystem::create_directories(dir + "/Prefabs/Item");
    std::ofstream(dir + "/Prefabs/Item/pkBenchZombie.json") << zombieTemplate().dump();
    engine::Template::setContentDir(dir);
    RegisterGameComponentTypes();
    registerBenchPart();
    engine::Time::reset();
    world = std::make_unique<engine::World>();
    PoolItemMsg::Create(world->persistentRoot());
  }
  ~PoolBenchWorld() {
    world.reset();
    PoolManagerBase::ResetForTests();
    GameResourceLoad::ResetForTests();
    engine::Template::setContentDir("");
  }
  void step() {
    engine::Time::beginFrame(1.f / 60.f);
    world->update();
    world->endFrame();
  }
};

void BM_PoolReuse(benchmark::State& state) {
  PoolBenchWorld w;
  engine::Node* holder = w.world->persistentRoot().createChild("SceneObj");
  GamePrefabObject* gp = PoolItemMsg::GetObj("pkBenchZombie", holder);
  w.step();
  // Warm the lists once, then measure return + reuse.
  gp->PrefabBase->PrefabDestroy();
  PoolItemMsg::GetObj("pkBenchZombie", holder);
  const uint64_t before = allocationCount();
  int64_t i = 0;
  for (auto _ : state) {
    gp->PrefabBase->PrefabDestroy();
    benchmark::DoNotOptimize(PoolItemMsg::GetObj("pkBenchZombie", holder));
    if ((++i & 31) == 0) {
      // A frame's update now and then, as in a running battle (it compacts the world's
      // component lists). It is timed with the rest: pausing the clock every few
      // iterations costs more than the update itself.
      w.world->update();
    }
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["nodes"] = static_cast<double>(engine::Template::load("Prefabs/Item/pkBenchZombie")->nodeCount());
}
BENCHMARK(BM_PoolReuse);

void BM_FreshInstance(benchmark::State& state) {
  PoolBenchWorld w;
  engine::Node* holder = w.world->persistentRoot().createChild("SceneObj");
  auto tpl = engine::Template::load("Prefabs/Item/pkBenchZombie");
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    engine::Node* n = holder->addChild(tpl->instantiate());
    benchmark::DoNotOptimize(n);
    n->detach().reset();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FreshInstance);

}  // namespace
