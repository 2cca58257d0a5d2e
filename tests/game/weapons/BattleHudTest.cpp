// The battle screen on its real templates: bullet markers, the assault-rifle counter, the
// cancel button, the pause page that stops time only once it is in.
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/ui/UiBattleMain.h"
#include "game/ui/UiBattlePaused.h"
#include "game/ui/UiBullet.h"
#include "game/ui/UiSightAssaultRifle.h"
#include "game/ui/UiSightSniper.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

// Brings up the battle screen for a chosen weapon type, then feeds it the events a weapon or the
// game flow would send and reads what the widgets, the camera and the time scale make of them.
// Open has to come first in each test, as it creates the game and waits for the screen. Event
// handlers that set plain state are checked at once, while fades need frames to run. TearDown
// destroys the game and puts the weapon type back.
class BattleHudTest : public ::testing::Test {
 protected:
  // The weapon type is set before ShowUi, because the screen is built with the sight for that
  // type. The wait is limited to 60 frames, so a screen that never loads fails the assertion
  // instead of hanging the test.
  void Open(EWeaponType type) {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    MissionModel::SetCurWeaponTypeForTests(type);
    GameFsm::SetCurEGameState(EGameFsmState::BattleEnter);
    UiBattleMain::ShowUi();
    for (int i = 0; i < 60 && !UiBattleMain::Current(); ++i) game->Frames(1);
    ASSERT_NE(UiBattleMain::Current(), nullptr);
    game->Frames(10);
  }
  void TearDown() override {
    game.reset();
    // The type is static and outlives the harness; without this, a rifle test would leave its type
    // to the tests after it.
    MissionModel::SetCurWeaponTypeForTests(EWeaponType::Sniper);
  }
  // One flag per marker, in the sight's order, so a comparison covers the number of markers as
  // well as which ones are lit.
  static std::vector<bool> Markers() {
    std::vector<bool> out;
    for (UiBullet* b : UiSightSniper::UiBullets()) out.push_back(b->Present());
    return out;
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(BattleHudTest, MarkersMatchTheMagazineAndShrinkFromTheEnd) {
  Open(EWeaponType::Sniper);
  // The first number is the magazine size and the second the rounds left: five markers, three lit.
  EventSystemEx::Send<EGameEvent::SyncRestBullets>(EdBulletMax(5, 3));
  game->Frames(12);
  EXPECT_EQ(Markers(), (std::vector<bool>{true, true, true, false, false}));
  // Carries just the rounds left; the five markers stay and the last lit ones go out, with no
  // frame needed.
  EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(1));
  EXPECT_EQ(Markers(), (std::vector<bool>{true, false, false, false, false}));
  // A smaller magazine also reduces the number of markers, from five to three.
  EventSystemEx::Send<EGameEvent::SyncRestBullets>(EdBulletMax(3, 3));
  game->Frames(2);
  EXPECT_EQ(Markers(), (std::vector<bool>{true, true, true}));
}

TEST_F(BattleHudTest, TheMainCameraDrawsOnlyTheLensWhileTheScopesBlackHidesTheRest) {
  Open(EWeaponType::Sniper);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EventSystemEx::Send<EGameEvent::WeaponFsmTake>(EventInt(101));
  game->Frames(5);
  // The z of openCircle is its radius, and 0 means that no circle limits the drawing.
  EXPECT_EQ(cam->openCircle().z, 0.f) << "the scope is not up: the whole view is seen";
  EventSystemEx::Send<EGameEvent::SyncAimCameraState>(EventBool(true));
  game->Frames(1);
  EXPECT_EQ(cam->openCircle().z, 0.f) << "half faded in, the world shows through the black";
  int frames = 0;
  // Counts the frames until the circle appears. The limit of 60 ends the loop if it never does,
  // and the radius check below then fails.
  while (cam->openCircle().z == 0.f && frames < 60) {
    game->Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 1) << "not before the fade in is over";
  const engine::Vec3 c = cam->openCircle();
  EXPECT_NEAR(c.x, engine::Camera::screenWidth() * 0.5f, 1.f);
  EXPECT_NEAR(c.y, engine::Camera::screenHeight() * 0.5f, 1.f);
  EXPECT_NEAR(c.z, engine::Camera::screenHeight() * 0.5f, 2.f) << "the lens spans the screen's height";
  // The limit must be lifted at once: while the black fades, the world around the lens can be seen
  // again and has to be drawn.
  EventSystemEx::Send<EGameEvent::SyncAimCameraState>(EventBool(false));
  game->Frames(1);
  EXPECT_EQ(cam->openCircle().z, 0.f) << "from the first frame of the fade out";
}

TEST_F(BattleHudTest, TheCancelButtonWorksOnlyWhileCancellingIsAllowed) {
  Open(EWeaponType::Sniper);
  int cancels = 0;
  EventSystemEx::Register<EGameEvent::BtCancelAim>(EventSystemEx::EventHandler::Bind(this, &cancels, [&cancels] { ++cancels; }));
  // Three presses, before, during and after the time cancelling is allowed; only the middle one
  // may reach the handler.
  UiSightSniper::PressCancel();
  EXPECT_EQ(cancels, 0);
  EventSystemEx::Send<EGameEvent::SyncCancelAimState>(EventBool(true));
  UiSightSniper::PressCancel();
  EXPECT_EQ(cancels, 1);
  EventSystemEx::Send<EGameEvent::SyncCancelAimState>(EventBool(false));
  UiSightSniper::PressCancel();
  EXPECT_EQ(cancels, 1);
}

TEST_F(BattleHudTest, TheAssaultRifleSightCountsAndShowsTheFractionLeft) {
  Open(EWeaponType::AssaultRifle);
  UiSightAssaultRifle* sight = nullptr;
  std::vector<UiSightAssaultRifle*> found;
  UiBattleMain::Current()->node().getComponentsInChildren<UiSightAssaultRifle>(found);
  ASSERT_EQ(found.size(), 1u);
  sight = found[0];
  // Sets the maximum of 30. The next event brings only the current 12, so the slider's 12 / 30 =
  // 0.4 depends on this one coming first.
  EventSystemEx::Send<EGameEvent::SyncRestBullets>(EdBulletMax(30, 30));
  EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(12));
  game->Frames(15);
  EXPECT_EQ(sight->tBulletNum->text(), "x12");
  EXPECT_NEAR(sight->slider->value(), 12.f / 30.f, 1e-4f);
}

TEST_F(BattleHudTest, ThePausePageStopsTimeOnlyAfterItsFadeIn) {
  Open(EWeaponType::Sniper);
  GameFsm::SetCurEGameState(EGameFsmState::Battling);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  EventSystemEx::Send<EGameEvent::SyncAimState>(EventBool(true));
  game->Frames(40);
  ASSERT_TRUE(UiBattleMain::TryPause());
  // Waits for the page to load; IsOpen turns true before the fade in is over, which is the gap the
  // next check looks into.
  for (int i = 0; i < 30 && !UiBattlePaused::IsOpen(); ++i) game->Frames(1);
  ASSERT_TRUE(UiBattlePaused::IsOpen());
  game->Frames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "still fading in";
  // Turns the fade time into frames at 60 per second, with 5 to spare: a fade of 0.5 s would give
  // 35.
  game->Frames(static_cast<int>(PrefabUi::ShowFadeTime * 60.f) + 5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "in: the battle stops";
  EXPECT_FALSE(UiBattleMain::TryPause()) << "one pause page at a time";
  UiBattlePaused::Open()->Close();
  // Time runs again as soon as Close returns, before the page has left; the 30 frames below are
  // for its removal.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  game->Frames(30);
  EXPECT_FALSE(UiBattlePaused::IsOpen());
}

}  // namespace
