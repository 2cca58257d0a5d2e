// BM_SniperShot: one sniper round fired along a street of 50 zombies between walls: the ray
// into the shooting layers, the sort by distance, the walk through the surface tags and the
// scheduling of each pierced zombie's delayed damage and of the wall's impact (goal: under
// 50 us). BM_CrosshairMark: the crosshair's marking of the character under the screen centre
// (the work of every 15th aiming frame; goal: under 20 us). BM_RocketBlast/50: the damage
// part of a rocket's explosion among 50 zombies and 10 barrels inside its radius: the sphere
// overlap, the direct hit, each character's distance and body hit, each barrel's hit check
// (goal: under 30 us; the damage numbers' UI is left out). All report allocations per
// iteration ("allocs").
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "game/data/DtStageItem.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolItemMsg.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/RocketProjectile.h"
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

// A rocket at the centre of a yard of `count` zombies within 7 units and 10 barrels within 6.
void BM_RocketBlast(benchmark::State& state) {
  Street street;
  if (!street.ok) {
    state.SkipWithError("the street did not fill");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  const engine::Vec3 centre(0.f, 0.3f, 40.f);
  std::vector<CharacterNpc*> near;
  for (int i = 0; i < count && i < static_cast<int>(street.zombies.size()); ++i) {
    CharacterNpc* z = street.zombies[static_cast<size_t>(i)];
    const float a = static_cast<float>(i) * 2.39996f, r = 1.f + 6.f * static_cast<float>(i) / static_cast<float>(count);
    z->SetAgentState(false);
    z->node().setPosition(centre + engine::Vec3(r * std::cos(a), -0.3f, r * std::sin(a)));
    near.push_back(z);
  }
  const DtStageItemData* row = nullptr;
  for (const auto& [id, r] : DtStageItem::Data())
    if (r.prefab == "pkObj_ExplosiveBarrel") row = &r;
  int barrels = 0;
  for (int i = 0; row && i < 10; ++i) {
    auto rec = std::make_shared<EditorStageObjData>();
    rec->id = row->id;
    const float a = static_cast<float>(i) * 0.628f;
    rec->birthPos = centre + engine::Vec3(6.f * std::cos(a), -0.3f, 6.f * std::sin(a));
    PoolItemMsg::GetObj(row->prefab, GameFsm::SceneTf(), nullptr, std::make_shared<StageObjCreateData>(rec),
                        [&](PrefabObject*) { ++barrels; });
  }
  RocketProjectile* rocket = nullptr;
  PoolItemMsg::GetObj("pkObj_RocketProjectile", nullptr, nullptr, nullptr,
                      [&](PrefabObject* o) { rocket = o->node().getComponent<RocketProjectile>(); });
  for (int i = 0; i < 30 && (!rocket || barrels < 10); ++i) street.game.Frames(1);
  if (!rocket || barrels < 10 || near.empty()) {
    state.SkipWithError("no rocket or no barrels");
    return;
  }
  rocket->node().setPosition(centre);
  rocket->Init(nullptr, engine::Vec3(0.f), 100, 8.f);
  street.game.Frames(1);
  // Not in Battling: the barrels check the hit and stay whole, so every pass finds them again.
  CharacterNpc::CreateUiDamage = nullptr;
  engine::Node* struck = near.front()->GetLookTf(EHitBodyPartType::Body);
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    rocket->Blast(struck);
    benchmark::DoNotOptimize(rocket->HitCharacters().size());
  }
  state.counters["characters"] = static_cast<double>(rocket->HitCharacters().size());
  state.counters["items"] = static_cast<double>(rocket->HitSceneObjs().size());
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
  MainTaskProcessor::Clear();
}
BENCHMARK(BM_RocketBlast)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
