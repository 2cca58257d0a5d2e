/*
 * Runs the character registry through a battle: stages are loaded with placed and extra zombies,
 * characters are killed by direct hits, and the counters, callbacks and sounds that follow are
 * checked. Loading finishes through a callback, so tests step frames until it fires and only then
 * look at the lists. Extra zombies come from the level, the mode and the presence of a spawn
 * point, and they are part of the total that has to die before the win is reported. The registry
 * is static, which is why a clear must empty it and restart the numbering.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "CharacterFixture.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/flow/FlowEvents.h"
#include "game/pool/PoolAudioMsg.h"

namespace {

class CharacterMsgTest : public CharacterFixture {};

// One extra zombie per full 15 levels, capped at 8 in ZombieClear and at 7 in the other modes
// listed: 119 / 15 gives 7, 120 / 15 gives 8, and 200 / 15 gives 13, which is cut to the cap. No
// game is booted, since the count depends on the two arguments alone.
TEST(CharacterMsgCount, ExtraZombiesByLevelAndMode) {
  struct Case {
    int level;
    EGameModeType mode;
    int expected;
  } cases[] = {
      {14, EGameModeType::ZombieClear, 0},     {15, EGameModeType::ZombieClear, 1},  {14, EGameModeType::RefugeeSiege, 0},
      {15, EGameModeType::ZombieSiege, 1},     {119, EGameModeType::ZombieClear, 7}, {120, EGameModeType::ZombieClear, 8},
      {200, EGameModeType::ZombieClear, 8},    {120, EGameModeType::ZombieSiege, 7}, {200, EGameModeType::RefugeeSiege, 7},
      {200, EGameModeType::RefugeeProtect, 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharacterMsg::GetMissionZombieCount(c.level, c.mode), c.expected) << c.level << " mode " << static_cast<int>(c.mode);
  // Level 30 would otherwise earn two extra zombies, so the exception is due to the mode. A mode
  // without an entry is rejected instead of being counted as zero.
  EXPECT_THROW(CharacterMsg::GetMissionZombieCount(30, EGameModeType::Non), std::out_of_range);
  EXPECT_THROW(CharacterMsg::GetMissionZombieCount(30, static_cast<EGameModeType>(5)), std::out_of_range);
}

// Level 45 gives 45 / 15 = 3 extra zombies on top of the single placed one. They must not appear
// during loading, only once the battle has begun.
TEST_F(CharacterMsgTest, ExtraZombiesAppearAtTheStartThen2point8And5point6SecondsLater) {
  StageSo stage;
  stage.id = 3;
  stage.eGameModeType = EGameModeType::ZombieClear;
  EditorStageObjData z;
  z.birthPos = {0, 0, 20};
  stage.Zombies = {z};
  SpawnInfo spawn;
  spawn.id = 1;  // the spawn point template pkSceneItem1
  spawn.BirthPos = {6, 0, 6};
  stage.ZombieSpawnInfos = {spawn};
  bool finished = false;
  CharacterMsg::Load(stage, 45, EGameModeType::ZombieClear, nullptr, [&] { finished = true; });
  for (int i = 0; i < 60 && !finished; ++i) Frames(1);
  ASSERT_TRUE(finished);
  EXPECT_EQ(CharacterMsg::ZombieMaxCount, 1 + 3);
  ASSERT_EQ(CharacterMsg::zombieSpawns.size(), 1u);
  EXPECT_EQ(CharacterMsg::Zombies.size(), 1u);
  CharacterMsg::EsBattling();
  ASSERT_TRUE(CharacterMsg::EnableSpawn);
  // Record when each extra zombie exists (the pool makes it within a frame or two).
  std::vector<float> births;
  double t0 = engine::Time::time();
  // Starts from the placed zombie, so only later arrivals are recorded. A birth is noted when the
  // list's size changes, which works here because nobody dies during these eight seconds.
  size_t seen = CharacterMsg::Zombies.size();
  for (int f = 0; f < 60 * 8; ++f) {
    Frames(1);
    if (CharacterMsg::Zombies.size() != seen) {
      seen = CharacterMsg::Zombies.size();
      births.push_back(static_cast<float>(engine::Time::time() - t0));
    }
  }
  ASSERT_EQ(births.size(), 3u);
  EXPECT_LT(births[0], 0.1f);
  // Measured from the first birth rather than from t0, so the pool's delay largely cancels out.
  // The tolerance is three frames.
  EXPECT_NEAR(births[1] - births[0], 2.8f, 0.05f);
  EXPECT_NEAR(births[2] - births[0], 5.6f, 0.05f);
  EXPECT_FALSE(CharacterMsg::EnableSpawn);
  for (const auto& [uid, c] : CharacterMsg::Zombies) {
    if (c->EditorStageObjData->id == -1) {
      EXPECT_EQ(c->CharacterID(), 0) << "extra zombies are the common walker";
    }
  }
}

TEST_F(CharacterMsgTest, HeadKillsCountForZombiesOnlyAndTheLastZombieEndsTheBattleWithItsSounds) {
  StageSo stage;
  stage.eGameModeType = EGameModeType::RefugeeProtect;
  EditorStageObjData a, b, r;
  a.birthPos = {-4, 0, 10};
  b.birthPos = {4, 0, 10};
  r.id = 101;
  r.birthPos = {0, 0, 4};
  stage.Zombies = {a, b};
  stage.Refugees = {r};
  bool finished = false;
  CharacterMsg::Load(stage, 1, EGameModeType::RefugeeProtect, nullptr, [&] { finished = true; });
  for (int i = 0; i < 60 && !finished; ++i) Frames(1);
  ASSERT_TRUE(finished);
  ASSERT_EQ(CharacterMsg::Zombies.size(), 2u);
  ASSERT_EQ(CharacterMsg::RefugeeNum(), 1);
  CharacterNpc* won = nullptr;
  // Counting the calls, rather than setting a flag, also catches a victory reported twice.
  int ends = 0;
  CharacterMsg::OnAllZombiesDead = [&](CharacterNpc* last) {
    won = last;
    ++ends;
  };
  // Both pointers are taken before any hit, so the test does not depend on what a death does to
  // the list.
  CharacterNpc* first = CharacterMsg::Zombies.begin()->second;
  CharacterNpc* second = (CharacterMsg::Zombies.begin() + 1)->second;
  // A refugee killed by a head hit is not a head kill: the invincible switch is off, so it dies.
  CharacterNpc* refugee = CharacterMsg::CurRefugee();
  int losses = 0;
  CharacterMsg::OnRefugeeDeath = [&](CharacterNpc*) { ++losses; };
  refugee->UnderAttack(nullptr, EHitBodyPartType::Head, 500);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(CharacterMsg::CurDeathRefugee, refugee);
  EXPECT_EQ(CharacterMsg::RivalHeadshot, 0);
  EXPECT_EQ(CharacterMsg::RefugeeNum(), 0);

  first->UnderAttack(nullptr, EHitBodyPartType::Head, 100);
  EXPECT_EQ(CharacterMsg::RivalHeadshot, 1);
  EXPECT_EQ(ends, 0);
  // The last zombie dies of a body hit, so the head kill count stays at 1 while the kill count
  // reaches 2. The victory callback gets this zombie, the one whose death completed the total.
  second->UnderAttack(nullptr, EHitBodyPartType::Body, 100);
  EXPECT_EQ(CharacterMsg::RivalHeadshot, 1);
  EXPECT_EQ(CharacterMsg::KilledZombies, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(won, second);
  // The kill sound 0.5 s after the death, the sector-clear call 1.2 s after.
  engine::Node* audio = game->engine().world().persistentRoot().findDeep("PoolAudioMsg");
  ASSERT_NE(audio, nullptr);
  // A sound counts as playing when the audio node has an active child of that name; an inactive
  // child of the same name is ignored.
  auto playing = [&](const char* key) {
    for (const auto& o : audio->children())
      if (o->name() == key && o->activeInHierarchy()) return true;
    return false;
  };
  // -1 means not heard yet, so the first frame in which a sound plays is kept and later ones do
  // not overwrite it. A sound that never starts within the two seconds leaves -1 and fails the
  // check.
  float killAt = -1, clearAt = -1;
  for (int f = 1; f <= 120; ++f) {
    Frames(1);
    if (killAt < 0 && playing("pksKill1")) killAt = f / 60.f;
    if (clearAt < 0 && playing("pks_Sector_Clear")) clearAt = f / 60.f;
  }
  EXPECT_NEAR(killAt, 0.5f, 0.06f);
  EXPECT_NEAR(clearAt, 1.2f, 0.06f);
  int tally = 0;
  // Deaths are tallied per character id, so the counts are summed without assuming which id the
  // two zombies were given.
  for (const auto& [id, n] : CharacterMsg::BattleDeathData.Zombies) tally += n;
  EXPECT_EQ(tally, 2);
  EXPECT_EQ(CharacterMsg::BattleDeathData.Refuges[101], 1);
}

// Level 90 would bring 90 / 15 = 6 extra zombies, for a total of 8. With nowhere to appear they
// must not be counted, or the battle could never be won by killing the two placed ones.
TEST_F(CharacterMsgTest, AStageWithoutSpawnPointsIsWonByKillingItsPlacedZombies) {
  StageSo stage;
  EditorStageObjData z;
  z.birthPos = {0, 0, 20};
  stage.Zombies = {z, z};
  bool finished = false;
  CharacterMsg::Load(stage, 90, EGameModeType::ZombieClear, nullptr, [&] { finished = true; });
  for (int i = 0; i < 60 && !finished; ++i) Frames(1);
  ASSERT_TRUE(finished);
  EXPECT_EQ(CharacterMsg::ZombieMaxCount, 2) << "no spawn point: no extra zombies to wait for";
  int wins = 0;
  CharacterMsg::OnAllZombiesDead = [&](CharacterNpc*) { ++wins; };
  // The characters are copied out first, because a kill may change the list while it is being
  // walked.
  std::vector<CharacterNpc*> placed;
  for (const auto& [uid, c] : CharacterMsg::Zombies) placed.push_back(c);
  for (CharacterNpc* c : placed) c->UnderAttack(nullptr, EHitBodyPartType::Body, 100);
  EXPECT_EQ(wins, 1);
}

// From z = 8 the first zombie is 3 away and the second 4, so a radius of 2 finds nobody and a
// radius of 3 finds the first: the limit itself is included.
TEST_F(CharacterMsgTest, UidsRestartAfterEveryClearAndQueriesFindTheNearest) {
  ZombieNormal* a = Zombie(1, {0, 0, 5});
  ZombieNormal* b = Zombie(2, {0, 0, 12});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Uid, 1);
  EXPECT_EQ(b->Uid, 2);
  EXPECT_EQ(CharacterMsg::GetNearestZombie({0, 0, 11}), b);
  EXPECT_EQ(CharacterMsg::GetNearestZombie({0, 0, 8}, 2.f), nullptr);
  EXPECT_EQ(CharacterMsg::GetNearestZombie({0, 0, 8}, 3.f), a);
  // The answer is true at z = 10, where the second zombie stands exactly 2 away, and false at z =
  // 30, where both are at least 18 away.
  EXPECT_TRUE(CharacterMsg::CheckRadiusEmpty({0, 0, 10}, 2.f));
  EXPECT_FALSE(CharacterMsg::CheckRadiusEmpty({0, 0, 30}, 2.f));
  // After the clear the next zombie gets Uid 1 again, the number the first one had. A Uid
  // therefore identifies a character only until the next clear and must not be kept beyond it.
  EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();
  Frames(2);
  EXPECT_FALSE(a->IsActive);
  ZombieNormal* c = Zombie(3, {0, 0, 5});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Uid, 1);
}

}  // namespace
