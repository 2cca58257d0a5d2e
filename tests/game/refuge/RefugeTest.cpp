// The refuge hub: rooms, the specimen and weapon models made once, the gate and the way out.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/RefugesMsg.h"
#include "game/refuge/UiRedState.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/weapons/PlayerController.h"
#include "support/GameHarness.h"

namespace {

size_t Requests(const char* path) {
  PrefabPool* pool = PoolManagerBase::GetPool(path);
  return pool ? pool->Uses().size() : 0;
}

void Room(ERefugeBuild room) { EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(room)); }

TEST(Refuge, RoomsMoveTheViewAndTheSpecimenAndWeaponModelAreMadeOnce) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  game.Frames(60);
  RefugesMsg* hub = RefugesMsg::Instance();
  ASSERT_NE(hub, nullptr);
  // Entering the hub moves the player to the gate area's standing place.
  const auto* refuges = hub->buildInfo[ERefugeBuild::Refuges].pos;
  ASSERT_NE(refuges, nullptr);
  EXPECT_NEAR(glm::length(PlayerController::TfPlayer()->localPosition() - refuges->localPosition()), 0.f, 1e-3f);

  Room(ERefugeBuild::Creatures);
  Room(ERefugeBuild::Lobby);
  Room(ERefugeBuild::Creatures);
  EXPECT_EQ(Requests("Prefabs/Item/pkObj_ZombiesDNA"), 1u);
  game.Frames(60);
  EXPECT_NEAR(glm::length(PlayerController::TfPlayer()->localPosition() - hub->buildInfo[ERefugeBuild::Creatures].pos->localPosition()),
              0.f, 1e-3f);

  EventSystemEx::Send<EGameEvent::SyncShowWeaponModel>(EventInt(101));
  EventSystemEx::Send<EGameEvent::SyncShowWeaponModel>(EventInt(101));
  EXPECT_EQ(Requests("Prefabs/Item/pkWeaponUpgrade101"), 1u);
  EXPECT_EQ(RefugesMsg::CurWeaponId(), 101);
  EXPECT_THROW(hub->EnterBuild(static_cast<ERefugeBuild>(7)), std::out_of_range);
}

TEST(Refuge, TheBattleButtonOpensTheGateAndTheBattleLoadsTwoSecondsLater) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  game.Frames(60);
  RefugesMsg* hub = RefugesMsg::Instance();
  ASSERT_NE(hub, nullptr);
  Room(ERefugeBuild::Creatures);  // the specimen is out...
  EventSystemEx::Send<EGameEvent::RefugeOpenGate>();
  EXPECT_EQ(RefugesMsg::ZombieMode(), nullptr);  // ...and goes back when leaving for battle
  game.Frames(117);
  EXPECT_EQ(GameFsm::CurEGameState(), EGameFsmState::EnterRefuge);
  EXPECT_NEAR(hub->_tfGate->localEulerAngles().y, 260.f, 1.f);  // swung open: -100 degrees
  EXPECT_TRUE(game.RunUntilState("LoadScene", 10));
  // Leaving the hub state closes the gate at once.
  EXPECT_NEAR(hub->_tfGate->localEulerAngles().y, 0.f, 1e-3f);
}

TEST(Refuge, TheBadgeShowsOnlyAText) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  engine::Node node("Badge");
  node.createChild("Image");
  auto* badge = node.addComponent<UiRedState>();
  badge->SetText("");
  EXPECT_FALSE(badge->Shown());
  badge->SetText("3");
  EXPECT_TRUE(badge->Shown());
  EXPECT_FALSE(UiRefugeLobby::RedState());  // a first start has discovered nothing yet
}

}  // namespace
