// Whole battles on the real stages (missions 4, 10 and 7), with no player input: the characters
// do what each mode asks. One battle per process (ctest runs each test on its own).
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/battle/GameModeBase.h"
#include "game/battle/GmZombieSiege.h"
#include "game/battle/MissionModel.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameGuideModel.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/stage/GameSceneMsg.h"
#include "game/stage/StageEvents.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

class ModeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    // Every introduction already seen: the battle starts without a guide card.
    auto& guide = GameGuideModel::Data();
    guide.Headshot = true;
    for (int i = 0; i < 100; ++i) guide.Zombies.push_back(i);
    for (int i = 0; i < 100; ++i) guide.StageItem.push_back(i);
    EventSystemEx::Register<EGameEvent::ZombieEnterSafeHouse>(
        EventSystemEx::PayloadHandler::Bind(this, &kZ, [this](const CharacterNpc&) { ++zombiesIn; }));
    EventSystemEx::Register<EGameEvent::RefugeeEnterSafeHouse>(
        EventSystemEx::PayloadHandler::Bind(this, &kR, [this](const CharacterNpc&) { ++refugeesIn; }));
  }
  void TearDown() override {
    game.reset();
    // The registries are process-wide: the next test's game must not see this one's characters.
    CharacterMsg::ResetForTests();
    GameSceneMsg::ResetForTests();
    GameModeBase::ResetForTests();
    GmZombieSiege::ResetForTests();
  }

  // From the hub into Battling on mission n.
  void Battle(int n, EGameModeType mode) {
    EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(n));
    ASSERT_EQ(MissionModel::CurEGameModeType(), mode) << "mission " << n;
    GameFsm::LoadScene();
    ASSERT_TRUE(game->RunUntilState("BattleEnter", 1800));
    for (int i = 0; i < 600 && GameFsm::CurEGameState() != EGameFsmState::Battling; ++i) {
      game->Frames(1);
      if (i % 30 == 29) EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
    }
    ASSERT_EQ(GameFsm::CurEGameState(), EGameFsmState::Battling);
    EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Up));
  }
  // Mean distance from each live zombie to its nearest refugee.
  static float MeanGap() {
    float sum = 0.f;
    int n = 0;
    for (const auto& [uid, z] : CharacterMsg::Zombies) {
      if (CharacterNpc* r = CharacterMsg::GetNearestRefugee(z->node().position())) {
        sum += glm::length(r->node().position() - z->node().position());
        ++n;
      }
    }
    return n ? sum / static_cast<float>(n) : 0.f;
  }
  // Runs until the test holds or the battle leaves Battling; true when it held.
  template <typename F> bool Until(int seconds, F done) {
    for (int f = 0; f < seconds * 60; ++f) {
      game->Frames(1);
      if (done()) return true;
      if (GameFsm::CurEGameState() != EGameFsmState::Battling) return done();
    }
    return false;
  }

  static inline char kZ, kR;
  std::unique_ptr<GameHarness> game;
  int zombiesIn = 0, refugeesIn = 0;
};

TEST_F(ModeRunTest, ZombieSiegeZombiesReachASafeHouse) {
  Battle(4, EGameModeType::ZombieSiege);
  ASSERT_FALSE(GameSceneMsg::Exits.empty());
  ASSERT_FALSE(CharacterMsg::Zombies.empty());
  EXPECT_TRUE(Until(150, [&] { return zombiesIn > 0; })) << "no zombie reached an exit";
}

TEST_F(ModeRunTest, RefugeeSiegeRefugeesReachAnExitOrAreCaught) {
  Battle(10, EGameModeType::RefugeeSiege);
  ASSERT_FALSE(GameSceneMsg::Exits.empty());
  ASSERT_GT(CharacterMsg::RefugeeNum(), 0);
  EXPECT_TRUE(Until(150, [&] { return refugeesIn > 0 || CharacterMsg::CurDeathRefugee != nullptr; }))
      << "refugees neither got out nor were caught";
}

TEST_F(ModeRunTest, RefugeeProtectZombiesConvergeOnTheRefugees) {
  Battle(7, EGameModeType::RefugeeProtect);
  ASSERT_GT(CharacterMsg::RefugeeNum(), 0);
  const float start = MeanGap();
  ASSERT_GT(start, 8.f);
  bool closed = Until(120, [&] { return CharacterMsg::CurDeathRefugee != nullptr || MeanGap() < start * 0.4f; });
  EXPECT_TRUE(closed) << "gap from " << start << " only down to " << MeanGap();
}

}  // namespace
