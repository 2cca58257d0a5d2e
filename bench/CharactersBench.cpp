// BM_Characters/50: 40 zombies and 10 refugees in a RefugeeProtect battle on a town block
// (ground with buildings), for one frame: their state machines think (animator update with
// the behaviour handlers), their agents steer (navigation update) and their figures are
// posed from their clips (the late-update pass). Reports heap allocations per frame
// ("allocs"); once warm there should be none. The characters are made invincible so the
// battle stays at its size while it is measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/ZombieBase.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/FlowEvents.h"
#include "support/GameHarness.h"

namespace {

void BM_Characters(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  const int refugees = total / 5, zombies = total - refugees;
  GameHarness game;
  if (!game.RunUntilState("EnterRefuge")) {
    state.SkipWithError("the game did not reach the hub");
    return;
  }
  engine::NavMeshInput in;
  in.addGround({0, 0, 0}, 90, 90);
  for (int i = 0; i < 6; ++i) in.addObstacle({-30.f + i * 12.f, 3, 18}, {7, 6, 7});
  for (int i = 0; i < 6; ++i) in.addObstacle({-30.f + i * 12.f, 3, -18}, {7, 6, 7});
  engine::NavWorld::current()->setMesh(engine::NavMeshBuilder::build(in).mesh);
  BattleContext::Pin({EGameModeType::RefugeeProtect, 30, EWeaponType::Sniper, true});

  std::vector<CharacterNpc*> all;
  for (int i = 0; i < refugees; ++i)
    CharacterMsg::SpawnRefugee(100 + i % 4, {-12.f + i * 2.7f, 0, 0}, engine::Quat(1, 0, 0, 0), [&](CharacterNpc* c) { all.push_back(c); });
  for (int i = 0; i < zombies; ++i)
    CharacterMsg::SpawnZombie(i % 12, {-40.f + (i % 20) * 4.f, 0, i < 20 ? 30.f : -30.f}, engine::Quat(1, 0, 0, 0),
                              [&](CharacterNpc* c) { all.push_back(c); });
  for (int i = 0; i < 240 && static_cast<int>(all.size()) < total; ++i) game.Frames(1);
  for (CharacterNpc* c : all) c->SetInvincible(true);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  game.Frames(240);  // into the chase: zombies under way, refugees looking around or terrified

  std::vector<CharacterFigure*> figures;
  for (CharacterNpc* c : all) figures.push_back(c->Figure());
  engine::NavWorld* nav = engine::NavWorld::current();
  const float dt = 1.f / 60.f;
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    engine::Time::beginFrame(dt);
    MainTaskProcessor::Update(dt);
    engine::Animator::updateAll();
    nav->update(dt);
    for (CharacterFigure* f : figures) f->Animate(dt);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["characters"] = static_cast<double>(all.size());
  int moving = 0;
  for (CharacterNpc* c : all)
    if (auto* z = dynamic_cast<ZombieBase*>(c); z && (z->CurAniState == EZombieAniState::Walk || z->CurAniState == EZombieAniState::Run ||
                                                      z->CurAniState == EZombieAniState::AttackBegin))
      ++moving;
  state.counters["chasing"] = moving;
  CharacterMsg::EsBattleClear();
  BattleContext::Unpin();
  CharacterMsg::ResetForTests();
}
BENCHMARK(BM_Characters)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
