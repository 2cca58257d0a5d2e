/*
 * Runs stage items and battle talk against live zombies: exit doors, the siren on a door, alarms,
 * and the lines zombies speak. Each item test creates its objects through the pool with the Item
 * helper, spawns zombies, steps time and then reads the state of the item or the zombie. Much of
 * the control flow goes through EventSystemEx, where the tests either listen for an event or send
 * it themselves in place of the game. The stage lists and the head panel hook are shared static
 * state, so TearDown has to clean up before the fixture does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/DtStageItem.h"
#include "game/data/LdCenter.h"
#include "game/pool/PoolItemMsg.h"
#include "game/stage/ExitDoor.h"
#include "game/stage/GameTalkMsg.h"
#include "game/stage/StageItemAlarmBase.h"
#include "game/stage/WarningSound.h"

namespace {

// A panel over a character that keeps what it was asked to show.
struct RecordingPanel : ICharacterHeadPanel {
  std::vector<std::pair<std::string, float>> talks;
  void ShowTalk(const std::string& text, float seconds) override { talks.emplace_back(text, seconds); }
  void SetDescribe(bool) override {}
  void RemovePanel() override {}
};

class StageItemTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    // Solid ground under the test ground, for the downward probes of doors and barrels.
    engine::Node* ground = GameFsm::SceneTf()->createChild("Ground");
    // The box is 1 thick and its centre is lowered by half of that, so its top face lies at height
    // 0, level with the test ground.
    auto* box = ground->addComponent<engine::BoxCollider>(engine::Vec3(80, 1, 80));
    box->setCenter({0, -0.5f, 0});
  }
  void TearDown() override {
    // The hook holds a lambda that captures a test's local variables by reference, so it must not
    // outlive that test.
    CharacterNpc::CreateHeadPanelHook = nullptr;
    for (auto* o : GameSceneMsg::AllStagePrefabObjects) o->PrefabDestroy();
    CharacterFixture::TearDown();
  }
  // Spawns a stage item by prefab name and waits for the pool to deliver it. An unknown prefab, an
  // object of another type than T, or no delivery within 30 frames records a failure and returns
  // null, so callers check the pointer before using it.
  template <typename T> T* Item(const char* prefab, engine::Vec3 pos, engine::Quat rot = engine::Quat(1, 0, 0, 0)) {
    const DtStageItemData* row = nullptr;
    // The loop does not stop at a match: if several rows share the prefab, the last one visited
    // supplies the id.
    for (const auto& [id, r] : DtStageItem::Data())
      if (r.prefab == prefab) row = &r;
    EXPECT_NE(row, nullptr) << prefab;
    if (!row) return nullptr;
    auto rec = std::make_shared<EditorStageObjData>();
    rec->id = row->id;
    rec->birthPos = pos;
    rec->birthRotation = rot;
    T* out = nullptr;
    // The callback may run during this call or in a later frame, which is why the result goes
    // through `out` and is polled below. The object also joins AllStagePrefabObjects, the list
    // TearDown destroys.
    PoolItemMsg::GetObj(prefab, GameFsm::SceneTf(), nullptr, std::make_shared<StageObjCreateData>(rec), [&](PrefabObject* o) {
      out = dynamic_cast<T*>(o);
      GameSceneMsg::AllStagePrefabObjects.push_back(o);
    });
    for (int i = 0; i < 30 && !out; ++i) Frames(1);
    EXPECT_NE(out, nullptr) << prefab;
    return out;
  }
};

TEST_F(StageItemTest, AZombieInZombieSiegeWalksToTheNearestExitAndIsReportedThere) {
  Pin(EGameModeType::ZombieSiege, 1, true);
  ExitDoor* far = Item<ExitDoor>("pkObj_SafeHouse", {-30, 0, -30});
  ExitDoor* near = Item<ExitDoor>("pkObj_SafeHouse", {0, 0, 20});
  ASSERT_TRUE(far && near);
  ASSERT_EQ(GameSceneMsg::Exits.size(), 2u);
  // Index 1 is the near door because exits are listed in the order the doors were created.
  EXPECT_LT(Flat(GameSceneMsg::Exits[1], {0, 0, 20}), 0.01f);
  EXPECT_NEAR(GameSceneMsg::Exits[1].y, 0.f, 0.01f) << "the exit point is the ground below the door";
  std::vector<CharacterNpc*> arrived;
  // Only the address matters: it serves as both receiver and operation, the pair by which the bus
  // tells handlers apart.
  const auto key = std::make_unique<int>(0);
  EventSystemEx::Register<EGameEvent::ZombieEnterSafeHouse>(EventSystemEx::PayloadHandler::Bind(
      key.get(), key.get(), [&](const CharacterNpc& c) { arrived.push_back(const_cast<CharacterNpc*>(&c)); }));
  ZombieNormal* z = Zombie(2, {0, 0, 34});
  ASSERT_NE(z, nullptr);
  // Allows up to 40 s at 60 frames a second, and stops at the first report. The near door is 14
  // away from the spawn point, the far one about 71.
  for (int i = 0; i < 60 * 40 && arrived.empty(); ++i) Frames(1);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0], z);
  EXPECT_LT(Flat(z->node().position(), {0, 0, 20}), 3.5f);
}

TEST_F(StageItemTest, TheSirenSoundsWhileZombiesAreNearAndFallsSilentOnceOneReachesASafeHouse) {
  Pin(EGameModeType::ZombieSiege, 1, false);
  ExitDoor* door = Item<ExitDoor>("pkObj_SafeHouse", {0, 0, 20});
  ASSERT_NE(door, nullptr);
  WarningSound* siren = door->node().getComponentInChildren<WarningSound>();
  ASSERT_NE(siren, nullptr);
  // The siren is given 1.2 s to notice a change in the zombies around it, here and after each
  // spawn or death below.
  Seconds(1.2f);
  EXPECT_FALSE(siren->warningState);
  EXPECT_EQ(siren->Playing(), nullptr);
  ZombieNormal* z = Zombie(1, {2, 0, 14});
  ASSERT_NE(z, nullptr);
  Seconds(1.2f);
  EXPECT_TRUE(siren->warningState);
  ASSERT_NE(siren->Playing(), nullptr);
  EXPECT_TRUE(siren->Playing()->IsActive);
  PrefabObject* sound = siren->Playing();                // pooled: it stays valid after it goes back
  z->UnderAttack(nullptr, EHitBodyPartType::Body, 100);  // dead zombies leave the registry
  Seconds(1.2f);
  EXPECT_FALSE(siren->warningState);
  EXPECT_EQ(siren->Playing(), nullptr);
  EXPECT_FALSE(sound->IsActive) << "the siren's looping sound went back to its pool";
  ZombieNormal* z2 = Zombie(1, {-2, 0, 14});
  ASSERT_NE(z2, nullptr);
  Seconds(1.2f);
  ASSERT_TRUE(siren->warningState);
  // No frame runs between this send and the check, so the siren has to stop inside the event
  // handler. The event is sent by hand; the zombie has not walked to the door.
  EventSystemEx::Send<EGameEvent::ZombieEnterSafeHouse>(*z2, nullptr);
  EXPECT_EQ(siren->Playing(), nullptr);
  ZombieNormal* z3 = Zombie(1, {0, 0, 16});
  ASSERT_NE(z3, nullptr);
  // The third zombie stands 4 from the door, closer than the two that set the siren off, so
  // silence here comes from the event and not from distance.
  Seconds(3.f);
  EXPECT_EQ(siren->Playing(), nullptr) << "silent for the rest of the battle";
}

TEST_F(StageItemTest, EveryHitOnASurvivingAlarmDrawsTheZombiesWithinItsRadius) {
  StageItemAlarmBase* alarm = Item<StageItemAlarmBase>("pkObj_Alarm", {0, 0, 0});
  ASSERT_NE(alarm, nullptr);
  const float radius = alarm->DtItemData->wRadius;
  // The two zombies stand 4 inside and 4 outside the radius: with a radius of 10 they would be 6
  // and 14 away.
  ZombieNormal* inside = Zombie(1, {radius - 4.f, 0, 0});
  ZombieNormal* outside = Zombie(1, {-radius - 4.f, 0, 0});
  ASSERT_TRUE(inside && outside);
  Frames(3);
  alarm->UnderAttack(1, 0.f);
  EXPECT_TRUE(inside->MoveTaskDrive->Task(EMoveTaskType::Waring)->TaskState);
  EXPECT_FALSE(outside->MoveTaskDrive->Task(EMoveTaskType::Waring)->TaskState);
  EXPECT_TRUE(alarm->IsActive);
  // Again after the first run ended.
  inside->MoveTaskDrive->TaskClear();
  // The task was cleared just before, so a set TaskState can only come from this second hit.
  alarm->UnderAttack(1, 0.f);
  EXPECT_TRUE(inside->MoveTaskDrive->Task(EMoveTaskType::Waring)->TaskState);
  alarm->UnderAttack(100000, 0.f);
  EXPECT_TRUE(alarm->IsDead);
  EXPECT_FALSE(alarm->IsActive) << "a destroyed alarm goes back to its pool";
}

TEST_F(StageItemTest, ZombiesSayTheirLinesNowAndThenDuringTheBattle) {
  ASSERT_TRUE(LdCenter::LdConfig);
  const auto& cfg = *LdCenter::LdConfig;
  std::vector<std::unique_ptr<RecordingPanel>> panels;
  // Panels are held by pointer because the character keeps the raw address, which must stay the
  // same while the vector grows.
  CharacterNpc::CreateHeadPanelHook = [&](CharacterNpc& c) {
    panels.push_back(std::make_unique<RecordingPanel>());
    c.SetHeadPanel(panels.back().get());
  };
  Pin(EGameModeType::ZombieClear, 1, true);
  ZombieNormal* z = Zombie(3, {0, 0, 10});
  ASSERT_NE(z, nullptr);
  Frames(5);
  ASSERT_EQ(panels.size(), 1u);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  // Waits just over talkMax, the longest pause before a line, so at least one must have been said
  // whatever pause was drawn.
  Seconds(static_cast<float>(cfg.talkMax) + 0.1f);
  ASSERT_FALSE(panels[0]->talks.empty());
  const auto& [text, seconds] = panels[0]->talks.front();
  EXPECT_TRUE(text == z->CharacterData->talk2 || text == z->CharacterData->talk3) << text;
  EXPECT_FLOAT_EQ(seconds, static_cast<float>(cfg.talkDuration));
  // The battle ends: no more lines.
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnd>();
  const size_t said = panels[0]->talks.size();
  // Twice the longest pause plus the display time leaves room for two more lines, so an unchanged
  // count shows that the cycle has stopped.
  Seconds(static_cast<float>(cfg.talkMax + cfg.talkDuration) * 2.f);
  EXPECT_EQ(panels[0]->talks.size(), said);
}

TEST_F(StageItemTest, WithEveryZombieDeadBeforeTheFirstLineTheBattleStaysQuiet) {
  const auto& cfg = *LdCenter::LdConfig;
  Pin(EGameModeType::ZombieClear, 1, true);
  ZombieNormal* z = Zombie(3, {0, 0, 10});
  ASSERT_NE(z, nullptr);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  z->UnderAttack(nullptr, EHitBodyPartType::Head, 100);
  Seconds(static_cast<float>(cfg.talkMax) + 0.5f);
  EXPECT_FALSE(GameTalkMsg::isRun);
  // A new zombie after the cycle has ended must not start it again, even though there is now
  // someone to speak.
  ZombieNormal* late = Zombie(3, {0, 0, 12});
  ASSERT_NE(late, nullptr);
  Seconds(static_cast<float>(cfg.talkMax) + 0.5f);
  EXPECT_FALSE(GameTalkMsg::isRun) << "the cycle ended for this battle";
}

}  // namespace
