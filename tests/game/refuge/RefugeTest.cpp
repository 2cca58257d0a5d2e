// The refuge hub: rooms, the specimen and weapon models made once, the gate and the way out.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/RefugeSceneBuilder.h"
#include "game/refuge/RefugesMsg.h"
#include "game/refuge/UiRedState.h"
#include "game/refuge/UiRefugeLobby.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/PlayerRotation.h"
#include "support/GameHarness.h"
#include "support/UiQueries.h"

namespace {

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
  EXPECT_EQ(PoolRequests("Prefabs/Item/pkObj_ZombiesDNA"), 1u);
  game.Frames(60);
  EXPECT_NEAR(glm::length(PlayerController::TfPlayer()->localPosition() - hub->buildInfo[ERefugeBuild::Creatures].pos->localPosition()),
              0.f, 1e-3f);

  EventSystemEx::Send<EGameEvent::SyncShowWeaponModel>(EventInt(101));
  EventSystemEx::Send<EGameEvent::SyncShowWeaponModel>(EventInt(101));
  EXPECT_EQ(PoolRequests("Prefabs/Item/pkWeaponUpgrade101"), 1u);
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

// A mouse drag across the hub's view: down, 20 moves of `step` pixels, up.
void Drag(GameHarness& game, engine::Vec2 from, engine::Vec2 step) {
  engine::Input::queue(engine::InputEvent::press(0, from));
  game.Frames(1);
  for (int i = 1; i <= 20; ++i) {
    engine::Input::queue(engine::InputEvent::move(0, from + step * static_cast<float>(i)));
    game.Frames(1);
  }
  engine::Input::queue(engine::InputEvent::release(0, from + step * 20.f));
  game.Frames(30);
}

TEST(Refuge, DraggingLooksAroundTheRooftopAndDownOverTheParapets) {
  GameHarness game;
  ASSERT_TRUE(game.RunUntilState("EnterRefuge"));
  game.Frames(150);  // the lobby is open: drags on the view turn it
  PlayerRotation* view = PlayerController::TfPlayer()->getComponentInChildren<PlayerRotation>();
  ASSERT_NE(view, nullptr);
  auto yaw = [&] { return RotationBase::WrapClamp(view->node().localEulerAngles().y, -180.f, 180.f); };
  auto pitch = [&] { return RotationBase::WrapClamp(view->node().localEulerAngles().x, -180.f, 180.f); };
  // Screen-wide drags to the left turn the view left, up to the authored bound and no further.
  for (int i = 0; i < 3; ++i) Drag(game, engine::Vec2(1200.f, 360.f), engine::Vec2(-55.f, 0.f));
  EXPECT_NEAR(yaw(), -65.f, 1.f) << "the cage and the town to the left";
  for (int i = 0; i < 2; ++i) Drag(game, engine::Vec2(640.f, 600.f), engine::Vec2(0.f, -22.f));  // drags down look down
  EXPECT_NEAR(pitch(), 22.f, 1.f) << "down over the parapet at the town below";
  for (int i = 0; i < 6; ++i) Drag(game, engine::Vec2(80.f, 360.f), engine::Vec2(55.f, 0.f));
  EXPECT_NEAR(yaw(), 65.f, 1.f) << "the workbench and the town to the right";
}

TEST(Refuge, TheStageBoardShowsANumberThatReadsAtAGlance) {
  engine::World world;
  engine::Node* board = world.persistentRoot().createChild("MissionBoard");
  // The lit digits' extent on the board, in metres.
  auto lit = [&](int number) {
    RefugeSceneBuilder::SetBoardNumber(*board, number);
    engine::Node* digits = board->find("Digits");
    EXPECT_NE(digits, nullptr);
    const auto& mesh = digits->getComponent<engine::MeshRenderer>()->mesh();
    return mesh->boundsMax() - mesh->boundsMin();
  };
  // A "1" is more than a bar: its flag and its foot make it a third as wide as it is tall.
  const engine::Vec3 one = lit(1);
  EXPECT_GE(one.y, 0.5f) << "digits half a metre high, to read from across the roof";
  EXPECT_GE(one.x / one.y, 0.35f) << "a \"1\" of " << one.x << " x " << one.y << " m reads as a bar";
  const engine::Vec3 eight = lit(8), eighteen = lit(18), big = lit(123);
  EXPECT_GT(eighteen.x, one.x + eight.x) << "two digits side by side, apart";
  EXPECT_LE(big.x, 2.2f) << "three digits fit the 2.3 m plate";
  EXPECT_FLOAT_EQ(lit(5000).x, lit(999).x);  // clamped to 999: three digits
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
