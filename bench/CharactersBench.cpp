// BM_Characters/50: 40 zombies and 10 refugees in a RefugeeProtect battle on a real stage
// (mission 43 on the dock, loaded with its scene and navigation mesh; the stage's own zombies
// and refugees are joined by more at their birth points until there are 40 and 10), for one
// frame: their state machines think (animator update with the behaviour handlers), their
// agents steer and plan paths (navigation update) and their figures are posed from their
// clips (the late-update pass). Between measured steps the rest of the game's frame runs
// untimed. Reports heap allocations per measured step ("allocs", malloc and operator new
// alike); once warm there should be none. The characters are made invincible so
// the battle stays at its size while it is measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"
#include "game/battle/GameModeBase.h"
#include "game/battle/GmZombieSiege.h"
#include "game/battle/MissionModel.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/ZombieBase.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/data/GameGuideModel.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/flow/GameFsmLoadStage.h"
#include "game/stage/GameSceneMsg.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

constexpr int kMission = 43;  // RefugeeProtect on the dock: 14 zombies, 4 refugees placed

void BM_Characters(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  const int refugees = total / 5, zombies = total - refugees;
  GameHarness game;
  if (!game.RunUntilState("EnterRefuge")) {
    state.SkipWithError("the game did not reach the hub");
    return;
  }
  // Every introduction already seen: the battle starts without a guide card.
  auto& guide = GameGuideModel::Data();
  guide.Headshot = true;
  for (int i = 0; i < 100; ++i) guide.Zombies.push_back(i), guide.StageItem.push_back(i);
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(kMission));
  if (MissionModel::CurEGameModeType() != EGameModeType::RefugeeProtect) {
    state.SkipWithError("mission 43 is no longer RefugeeProtect");
    return;
  }
  GameFsm::LoadScene();
  if (!game.RunUntilState("BattleEnter", 1800)) {
    state.SkipWithError("the stage did not load");
    return;
  }
  for (int i = 0; i < 600 && GameFsm::CurEGameState() != EGameFsmState::Battling; ++i) {
    game.Frames(1);
    if (i % 30 == 29) EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
  }
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Up));
  if (GameFsm::CurEGameState() != EGameFsmState::Battling) {
    state.SkipWithError("the battle did not start");
    return;
  }

  // The stage's own characters, then more at their birth points (spread a little, on the mesh).
  std::vector<CharacterNpc*> all;
  for (const auto& [uid, z] : CharacterMsg::Zombies) all.push_back(z);
  for (const auto& [uid, r] : CharacterMsg::Refugees) all.push_back(r);
  engine::NavWorld* nav = engine::NavWorld::current();
  std::vector<engine::Vec3> zombieAt, refugeeAt;
  for (const auto& [uid, z] : CharacterMsg::Zombies) zombieAt.push_back(z->node().position());
  for (const auto& [uid, r] : CharacterMsg::Refugees) refugeeAt.push_back(r->node().position());
  auto near = [nav](const engine::Vec3& p, int i) {
    const engine::Vec3 want = p + engine::Vec3(static_cast<float>(i % 3) * 1.5f - 1.5f, 0.f, static_cast<float>(i / 3 % 3) * 1.5f - 1.5f);
    engine::Vec3 on;
    return nav->nearestPoint(want, 2.f, on) ? on : p;
  };
  const auto keep = [&](CharacterNpc* c) { all.push_back(c); };
  for (int i = static_cast<int>(CharacterMsg::Zombies.size()); i < zombies; ++i)
    CharacterMsg::SpawnZombie(i % 12, near(zombieAt[static_cast<size_t>(i) % zombieAt.size()], i), engine::Quat(1, 0, 0, 0), keep);
  for (int i = static_cast<int>(CharacterMsg::Refugees.size()); i < refugees; ++i)
    CharacterMsg::SpawnRefugee(100 + i % 4, near(refugeeAt[static_cast<size_t>(i) % refugeeAt.size()], i), engine::Quat(1, 0, 0, 0), keep);
  for (int i = 0; i < 600 && static_cast<int>(all.size()) < total; ++i) game.Frames(1);
  for (CharacterNpc* c : all) c->SetInvincible(true);
  // Into the chase (zombies under way and striking, refugees looking around or terrified), and
  // long enough for the pools of damage numbers and cries to grow to what such a battle uses.
  game.Frames(60 * 30);

  std::vector<CharacterFigure*> figures;
  for (CharacterNpc* c : all) figures.push_back(c->Figure());
  const float dt = 1.f / 60.f;
  for (int i = 0; i < 60; ++i) {  // the measured steps themselves warm up first
    engine::Time::beginFrame(dt);
    MainTaskProcessor::Update(dt);
    engine::Animator::updateAll();
    nav->update(dt);
    for (CharacterFigure* f : figures) f->Animate(dt);
  }
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t before = allocationCount();
    engine::Time::beginFrame(dt);
    MainTaskProcessor::Update(dt);
    engine::Animator::updateAll();
    nav->update(dt);
    for (CharacterFigure* f : figures) f->Animate(dt);
    allocs += allocationCount() - before;
    // The rest of the game's frame, untimed: tweens end damage numbers, finished sounds go
    // back to their pools, the battle goes on (so the characters' world stays as in a game).
    state.PauseTiming();
    game.Frames(1);
    state.ResumeTiming();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
  state.counters["characters"] = static_cast<double>(all.size());
  int moving = 0;
  for (CharacterNpc* c : all)
    if (auto* z = dynamic_cast<ZombieBase*>(c); z && (z->CurAniState == EZombieAniState::Walk || z->CurAniState == EZombieAniState::Run ||
                                                      z->CurAniState == EZombieAniState::AttackBegin))
      ++moving;
  state.counters["chasing"] = moving;
  CharacterMsg::EsBattleClear();
  CharacterMsg::ResetForTests();
  // The battle's class-wide state must not outlive this game (the benchmark may run again).
  GameFsmLoadStage::ResetForTests();
  GameSceneMsg::ResetForTests();
  GameModeBase::ResetForTests();
  GmZombieSiege::ResetForTests();
}
// One game per process: the battle cannot be set up twice, so the run has a fixed length.
BENCHMARK(BM_Characters)->Arg(50)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
