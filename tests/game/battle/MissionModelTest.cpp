// Missions: the cycle of 45 stages, first and repeated starts with their tracking, winning
// the furthest or an earlier mission, jumping, and safe answers for a missing stage.
#include "game/battle/MissionModel.h"

#include <gtest/gtest.h>

#include "game/battle/BattleEvents.h"
#include "game/core/CoreEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/LdCenter.h"
#include "game/data/WeaponModel.h"
#include "tests/game/data/DataTestEnv.h"

using datatest::DataTestEnv;

namespace {

// Each test begins with the data tables loaded first and the models second, and both Init calls
// must return a false value to count as success. env is a member, so it is built before SetUp runs
// and outlives the test body, including a restart simulated inside it.
class MissionModelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(LdCenter::Init());
    ASSERT_FALSE(ModelCenter::Init());
  }
  // Winning goes through the event rather than a direct call on the model, so these tests also
  // fail if nothing handles NextMission.
  void Win() { EventSystemEx::Send<EGameEvent::NextMission>(); }
  // Reads the save back instead of trusting memory. With no save the result carries mission -99,
  // which no test expects, so a forgotten save shows up as a mismatch.
  PdMission Saved() { return SerializedPrefs::PrefLoadData<PdMission>().value_or(PdMission{-99, {}}); }
  DataTestEnv env;
};

// The cycle counts from one: (46 - 1) % 45 + 1 gives 1 and (90 - 1) % 45 + 1 gives 45, where a
// plain remainder would give 0 for 45 and 90. Zero and negative missions come back unchanged
// instead of being wrapped into the cycle.
TEST(MissionModelStages, MissionsCycleThroughTheFortyFiveStages) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {2, 2}, {45, 45}, {46, 1}, {47, 2}, {89, 44}, {90, 45}, {91, 1}, {0, 0}, {-3, -3}};
  for (auto [mission, stage] : cases) EXPECT_EQ(MissionModel::StageNumberOf(mission), stage) << "mission " << mission;
}

// With no progress stored, the model already has mission 1 selected and its stage row loaded, so
// each getter answers before any start or win. unlockMission is still empty because it records
// started missions, yet mission 1 counts as open.
TEST_F(MissionModelTest, AFreshInstallStartsAtMissionOne) {
  EXPECT_EQ(MissionModel::CurMissionId(), 1);
  EXPECT_EQ(MissionModel::tempMissionId, 1);
  EXPECT_TRUE(MissionModel::Pd.unlockMission.empty());
  ASSERT_TRUE(MissionModel::CurStageSo());
  EXPECT_EQ(MissionModel::CurEGameModeType(), EGameModeType::ZombieClear);
  EXPECT_EQ(MissionModel::SceneTag(), ESceneTag::S1);
  EXPECT_EQ(MissionModel::CurWeaponType(), EWeaponType::Sniper);
  EXPECT_EQ(MissionModel::PlayerBirthPos(), engine::Vec3(2.f, 12.f, -30.f));
  EXPECT_FLOAT_EQ(MissionModel::PlayerTfInfo().PlayerAngleOffset.Up, -20.f);
  EXPECT_FLOAT_EQ(MissionModel::GameEnvironmentInfo().NormalLightInfo.Intensity, 1.1f);
  EXPECT_EQ(MissionModel::WeaponId(), 102) << "the equipped sniper";
  EXPECT_EQ(MissionModel::Title(), "Mission: 1");
  EXPECT_EQ(MissionModel::Title2(), "One");
  EXPECT_EQ(MissionModel::Contents(), "First.");
  EXPECT_TRUE(MissionModel::CheckMissionOpen(1));
  EXPECT_FALSE(MissionModel::CheckMissionOpen(2));
}

// unlockMission doubles as the memory of which missions have been started. A start whose mission
// is not in it sends FirstEnter after battleEnter and adds the id; a repeated start sends
// battleEnter alone and must not add the id twice.
TEST_F(MissionModelTest, StartingAMissionTracksEveryStartAndSavesTheFirst) {
  MissionModel::StartBattle();
  ASSERT_EQ(env.Analytics.names(), (std::vector<std::string>{"battleEnter", "FirstEnter"}));
  EXPECT_EQ(env.Analytics.events[0].params, (engine::AnalyticsParams{{"MissionId", "1"}}));
  EXPECT_EQ(env.Analytics.events[1].params, (engine::AnalyticsParams{{"MissionId", "1"}}));
  // Read before the second start, so the save has to come from the first one.
  EXPECT_EQ(Saved().unlockMission, (std::vector<int32_t>{1}));
  MissionModel::StartBattle();
  EXPECT_EQ(env.Analytics.names(), (std::vector<std::string>{"battleEnter", "FirstEnter", "battleEnter"}));
  EXPECT_EQ(MissionModel::Pd.unlockMission, (std::vector<int32_t>{1}));
}

// The mission won equals the stored progress, so the current mission and the progress move to 2
// together. The weapon and text checks prove that the stage data is reloaded too, not just the
// number.
TEST_F(MissionModelTest, WinningTheFurthestMissionRaisesProgressAndSaves) {
  Win();
  EXPECT_EQ(MissionModel::CurMissionId(), 2);
  EXPECT_EQ(MissionModel::Pd.curMissionId, 2);
  EXPECT_EQ(Saved().curMissionId, 2);
  EXPECT_EQ(MissionModel::CurWeaponType(), EWeaponType::AssaultRifle);
  EXPECT_EQ(MissionModel::Title2(), "Two");
}

// Two numbers part ways here: CurMissionId keeps counting to 46, while tempMissionId holds the
// stage number and wraps to 1. Title is built from the first and Title2 from the stage's row, so
// mission 46 shows its own number above the text of stage 1.
TEST_F(MissionModelTest, MissionFortyFiveLeadsToFortySixOnStageOne) {
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(45));
  EXPECT_EQ(MissionModel::CurMissionId(), 45);
  EXPECT_EQ(MissionModel::tempMissionId, 45);
  EXPECT_EQ(MissionModel::CurStageSo()->id, 45);
  EXPECT_EQ(MissionModel::SceneTag(), ESceneTag::Dock);
  EXPECT_EQ(MissionModel::CurWeaponType(), EWeaponType::Rocket);
  EXPECT_EQ(MissionModel::Title2(), "Forty-five");
  Win();
  EXPECT_EQ(MissionModel::CurMissionId(), 46);
  EXPECT_EQ(MissionModel::Pd.curMissionId, 46);
  EXPECT_EQ(MissionModel::tempMissionId, 1);
  EXPECT_EQ(MissionModel::CurStageSo()->id, 1);
  EXPECT_EQ(MissionModel::SceneTag(), ESceneTag::S1);
  EXPECT_EQ(MissionModel::CurWeaponType(), EWeaponType::Sniper);
  EXPECT_EQ(MissionModel::Title(), "Mission: 46");
  EXPECT_EQ(MissionModel::Title2(), "One") << "the texts of row 1";
}

// A jump overwrites progress even when it goes down, from 5 to 3 here. Mission 3 is then the
// furthest one again, so winning it raises both numbers to 4.
TEST_F(MissionModelTest, JumpingBackMovesProgressBackAndWinningRaisesBoth) {
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(5));
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(3));
  EXPECT_EQ(MissionModel::CurMissionId(), 3);
  EXPECT_EQ(MissionModel::Pd.curMissionId, 3);
  EXPECT_EQ(Saved().curMissionId, 3);
  Win();
  EXPECT_EQ(MissionModel::CurMissionId(), 4);
  EXPECT_EQ(MissionModel::Pd.curMissionId, 4);
}

TEST_F(MissionModelTest, JumpingAheadHandsOverTheGunsOfTheSkippedMissions) {
  // The fixture's launcher comes with mission 9 and its carbine with mission 12; mission 45
  // is a launcher stage, which needs a launcher to begin.
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(9));
  EXPECT_FALSE(WeaponModel::CheckWeapon(201)) << "mission 9's own gun comes with its announcement";
  // From mission 45, missions 9 and 12 both lie behind the player, so both of their guns are now
  // handed over. The jump to 9 gave nothing because a mission's own gun is not among the skipped
  // ones.
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(45));
  EXPECT_TRUE(WeaponModel::CheckWeapon(201));
  EXPECT_TRUE(WeaponModel::CheckWeapon(301));
  EXPECT_EQ(MissionModel::WeaponId(), 201) << "the launcher is equipped for the launcher stage";
  EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Sniper), 102) << "the sniper equipped before is kept";
}

// SetCurMissionId changes only the mission being played, whereas a jump also moves the progress.
// With mission 2 selected and progress at 5, the win selects 3 and leaves the stored 5 as it was.
TEST_F(MissionModelTest, WinningAnEarlierMissionLeavesProgressAlone) {
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(5));
  MissionModel::SetCurMissionId(2);  // replaying mission 2
  Win();
  EXPECT_EQ(MissionModel::CurMissionId(), 3);
  EXPECT_EQ(MissionModel::Pd.curMissionId, 5);
  EXPECT_EQ(Saved().curMissionId, 5);
}

TEST_F(MissionModelTest, AMissionWithoutAStageAnswersSafely) {
  // Stage 2 is selected first so that the weapon to be kept is an assault rifle, which cannot be
  // confused with the sniper of stage 1.
  MissionModel::SetCurMissionId(2);
  MissionModel::SetCurMissionId(7);  // the fixture has no stage 7
  EXPECT_FALSE(MissionModel::CurStageSo());
  EXPECT_EQ(MissionModel::CurEGameModeType(), EGameModeType::Non);
  EXPECT_EQ(MissionModel::SceneTag(), ESceneTag::Non);
  EXPECT_EQ(MissionModel::PlayerBirthPos(), engine::Vec3(0.f));
  EXPECT_EQ(MissionModel::CurWeaponType(), EWeaponType::AssaultRifle) << "kept from the last stage";
  EXPECT_EQ(MissionModel::Title2(), "Fallback");
  EXPECT_EQ(MissionModel::tempMissionId, 7);
  // Unlike the missing stage 7, which still became the stage number, mission 0 does not replace
  // it.
  MissionModel::SetCurMissionId(0);
  EXPECT_EQ(MissionModel::tempMissionId, 7) << "mission 0 leaves the stage number alone";
}

TEST_F(MissionModelTest, ProgressSurvivesARestart) {
  Win();
  Win();
  MissionModel::StartBattle();
  // ResetAll followed by both Init calls, in the same order as in SetUp, plays the restart, and
  // env stays alive across it. unlockMission holds only 3 because missions 1 and 2 were won
  // without StartBattle ever being called for them.
  datatest::ResetAll();
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  EXPECT_EQ(MissionModel::CurMissionId(), 3) << "the hub offers the furthest mission";
  EXPECT_EQ(MissionModel::Pd.unlockMission, (std::vector<int32_t>{3}));
}

// Eleven entries are the smallest list that shows the line break. Each entry is followed by a tab,
// except that the tenth is followed by a newline instead, so the text ends with a tab after 11.
TEST_F(MissionModelTest, PdInfoListsProgressTenEntriesALine) {
  MissionModel::Pd.curMissionId = 12;
  MissionModel::Pd.unlockMission = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(MissionModel::PdInfo(), "当前关卡：12\n--------- 解锁关卡数量：11 --------- \n1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n11\t");
}

}  // namespace
