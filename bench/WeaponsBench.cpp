// BM_SniperShot: one sniper round fired along a street of 50 zombies between walls: the ray
// into the shooting layers, the sort by distance, the walk through the surface tags and the
// scheduling of each pierced zombie's delayed damage and of the wall's impact (goal: under
// 50 us). BM_CrosshairMark: the crosshair's marking of the character under the screen centre
// (the work of every 15th aiming frame; goal: under 20 us). Both report allocations per
// iteration ("allocs").
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/app/Time.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GameMainCamera.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolItemMsg.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/SniperBullet.h"
#include "support/GameHarness.h"

namespace {

// 50 zombies in five rows down a street with walls on both sides and one across its end.
struct Street {
  GameHarness game;
  std::vector<CharacterNpc*> zombies;
  bool ok = false;
  Street() {
    if (!game.RunUntilState("EnterRefuge")) return;
    engine::NavMeshInput in;
    in.addGround({0, 0, 40}, 60, 120);
    engine::NavWorld::current()->setMesh(engine::NavMeshBuilder::build(in).mesh);
    BattleContext::Pin({EGameModeType::ZombieClear, 10, EWeaponType::Sniper, false});
    engine::Node& scene = engine::Engine::instance()->world().sceneRoot();
    auto wall = [&scene](const char* tag, engine::Vec3 at, engine::Vec3 size) {
      engine::Node* n = scene.createChild(tag);
      n->setTag(tag);
      n->setLayer(static_cast<int>(EGameLayer::SceneNear));
      n->setPosition(at);
      n->addComponent<engine::BoxCollider>(size);
    };
    wall("Concrete", {-9, 4, 40}, {1, 8, 100});
    wall("Concrete", {9, 4, 40}, {1, 8, 100});
    wall("Concrete", {0, 4, 95}, {20, 8, 1});
    for (int i = 0; i < 50; ++i)
      CharacterMsg::SpawnZombie(i % 12, {-4.f + (i % 5) * 2.f, 0, 10.f + (i / 5) * 8.f}, engine::Quat(1, 0, 0, 0),
                                [this](CharacterNpc* c) { zombies.push_back(c); });
    for (int i = 0; i < 240 && zombies.size() < 50; ++i) game.Frames(1);
    for (CharacterNpc* c : zombies) c->SetInvincible(true);
    game.Frames(10);
    ok = zombies.size() == 50;
  }
};

void BM_SniperShot(benchmark::State& state) {
  Street street;
  if (!street.ok) {
    state.SkipWithError("the street did not fill");
    return;
  }
  SniperBullet* bullet = nullptr;
  PoolItemMsg::GetObj("pkBullet_Prefab", nullptr, nullptr, nullptr,
                      [&](PrefabObject* o) { bullet = o->node().getComponent<SniperBullet>(); });
  for (int i = 0; i < 30 && !bullet; ++i) street.game.Frames(1);
  if (!bullet) {
    state.SkipWithError("no round");
    return;
  }
  // Down the middle row at chest height: through every zombie of the row, to the far wall.
  engine::Node& n = bullet->node();
  const engine::Vec3 from(0.f, 1.2f, 0.f);
  int pierced = 0;
  const uint64_t before = allocationCount();
  int64_t shots = 0;
  for (auto _ : state) {
    n.setPosition(from);
    n.setRotation(engine::Quat(1, 0, 0, 0));
    bullet->Init(nullptr, 400.f, 1);
    pierced = static_cast<int>(SniperBullet::LastOutcome().size());
    if (++shots % 512 == 0) {
      state.PauseTiming();
      MainTaskProcessor::Clear();  // the scheduled hits, never run here
      state.ResumeTiming();
    }
  }
  state.counters["hits"] = pierced;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
  MainTaskProcessor::Clear();
}
BENCHMARK(BM_SniperShot)->Unit(benchmark::kMicrosecond);

void BM_CrosshairMark(benchmark::State& state) {
  Street street;
  if (!street.ok || !PlayerController::TfPlayer() || !GameMainCamera::CurCamera()) {
    state.SkipWithError("no street or no camera");
    return;
  }
  // The player looks down the street from behind the first row, the centre on a zombie.
  PlayerController::TfPlayer()->setPosition({0.f, 1.3f, -6.f});
  PlayerController::TfPlayer()->setRotation(engine::Quat(1, 0, 0, 0));
  street.game.Frames(2);
  // The hub's view may still turn the arm: point it straight down the street.
  PlayerController::ArmRoot()->setLocalRotation(engine::Quat(1, 0, 0, 0));
  for (auto _ : state) {
    GameMainCamera::MarkUnderCrosshair();
    GameMainCamera::TryUnlockAim();  // so each pass marks again
  }
  GameMainCamera::MarkUnderCrosshair();
  state.counters["marked"] = GameMainCamera::CurLockCharacter() ? 1 : 0;
}
BENCHMARK(BM_CrosshairMark)->Unit(benchmark::kMicrosecond);

}  // namespace
