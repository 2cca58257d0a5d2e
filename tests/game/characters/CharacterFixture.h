// CharacterFixture: the whole game booted headless into the hub, a flat test ground with a
// navigation mesh under the game scene, and helpers to place zombies and refugees on it and
// step time. Battle facts (mode, level, weapon, Battling) are pinned per test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Time.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/RefugeeNpc.h"
#include "game/characters/ZombieNormal.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/stage/GameSceneMsg.h"
#include "game/stage/StageEvents.h"
#include "support/GameHarness.h"

// Derive from this to test characters inside a running game. SetUp leaves the battle pinned as not
// battling, so a test that needs fighting characters pins its own facts first.
class CharacterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    // The hub must be reached before the mesh is replaced, because the navigation world is
    // expected to exist by then.
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    engine::NavMeshInput in;
    in.addGround({0, 0, 0}, 80, 80);
    auto built = engine::NavMeshBuilder::build(in);
    ASSERT_TRUE(built.mesh);
    ASSERT_NE(engine::NavWorld::current(), nullptr);
    engine::NavWorld::current()->setMesh(built.mesh);
    Pin(EGameModeType::ZombieClear, 1, false);
  }
  void TearDown() override {
    // Characters are cleared while the game still exists. The resets after it cover static state,
    // which outlives the game object and would otherwise leak into the next test.
    CharacterMsg::EsBattleClear();
    game.reset();
    BattleContext::Unpin();
    BattleContext::BattleWin = false;
    CharacterMsg::ResetForTests();
    GameSceneMsg::ResetForTests();
    // Tests store lambdas here that capture their local variables by reference, so they must be
    // dropped before another test can trigger them.
    CharacterMsg::OnAllZombiesDead = nullptr;
    CharacterMsg::OnRefugeeDeath = nullptr;
    CharacterMsg::Player = nullptr;
  }
  void Pin(EGameModeType mode, int level, bool battling, EWeaponType weapon = EWeaponType::Sniper) {
    BattleContext::Pin({mode, level, weapon, battling});
  }
  void Frames(int n) { game->Frames(n); }
  // Assumes 60 frames a second and rounds to the nearest frame.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // The spawn may answer some frames later, so this steps up to 30 frames for it. A character of
  // another type than T leaves the result null, so callers check the pointer before using it.
  template <typename T = ZombieNormal> T* Zombie(int id, engine::Vec3 pos) {
    T* out = nullptr;
    CharacterMsg::SpawnZombie(id, pos, engine::Quat(1, 0, 0, 0), [&](CharacterNpc* c) { out = dynamic_cast<T*>(c); });
    for (int i = 0; i < 30 && !out; ++i) Frames(1);
    EXPECT_NE(out, nullptr);
    return out;
  }
  RefugeeNpc* Refugee(int id, engine::Vec3 pos) {
    RefugeeNpc* out = nullptr;
    CharacterMsg::SpawnRefugee(id, pos, engine::Quat(1, 0, 0, 0), [&](CharacterNpc* c) { out = dynamic_cast<RefugeeNpc*>(c); });
    for (int i = 0; i < 30 && !out; ++i) Frames(1);
    EXPECT_NE(out, nullptr);
    return out;
  }
  // Ignores height: (0, 0, 0) and (3, 8, 4) are 5 apart.
  static float Flat(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

  std::unique_ptr<GameHarness> game;
};
