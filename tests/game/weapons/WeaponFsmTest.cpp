// The weapon's state machine on the real first rifle (template "pkGun101", its authored graph),
// in the whole game headless: touches become triggers, the shot cycle, cancel, reload.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "game/camera/AimCamera.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponState.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

using S = EWeaponFsmState;

// The fixture boots the game to the hub, puts weapon 101 in the hand and leaves it in Idle with
// the battle state set. From there a test drives it with Touch and counted frames, and reads two
// things that can differ for a while: CurFsmState, the state asked for, and the animator's state,
// which follows as frames run.
class WeaponFsmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    // This is registered before the weapon switch, so values sent while the gun comes in land in
    // bullets too. Tests therefore look at back() or clear the list first.
    EventSystemEx::Register<EGameEvent::SyncBullets>(EventSystemEx::PayloadHandler::Bind(
        this, &kBulletsOp, [this](void*, IEventData& d) { bullets.push_back(static_cast<EventInt&>(d).Value); }));
    EventSystemEx::Send<EGameEvent::RequestSwitchWeapon>(
        EdSwitchWeapon(101, EGameFsmState::BattleEnter, [] { EventSystemEx::Send<EGameEvent::WeaponEnterTakOut>(); }));
    // The weapon may appear only some frames after the request. The null check that follows
    // matters because RunUntil and AniState use Weapon() without testing it.
    for (int i = 0; i < 30 && !Weapon(); ++i) game->Frames(1);
    ASSERT_NE(Weapon(), nullptr);
    // The battle state is set by hand, with no battle loaded. It has to be Battling, because
    // outside it the end of a shot chooses no next state, as the last test shows.
    GameFsm::SetCurEGameState(EGameFsmState::Battling);
    ASSERT_TRUE(RunUntil(S::Idle, 120)) << "the take-out ends in Idle";
  }
  // Destroying the harness resets the event bus, which drops the SyncBullets handler that captured
  // this fixture.
  void TearDown() override { game.reset(); }

  static WeaponControllerBase* Weapon() { return PlayerController::Player() ? PlayerController::Player()->CurWeapon() : nullptr; }
  static void Touch(ETouchState t) { EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(t)); }
  // Frames until the weapon's animation has entered the state (at most maxFrames).
  bool RunUntil(S state, int maxFrames = 180) {
    // A frame runs before the first check, so at least one frame passes even when the animation is
    // already in the state. A state entered and left within a single frame would be missed.
    for (int i = 0; i < maxFrames; ++i) {
      game->Frames(1);
      if (Weapon()->CurAni->isInState(WeaponFsmStateName(state))) return true;
    }
    return false;
  }
  std::string AniState() const { return Weapon()->CurAni->currentStateName(); }

  // Its address, not its value, is handed to Bind along with the fixture.
  static inline const char kBulletsOp = 0;
  std::unique_ptr<GameHarness> game;
  std::vector<int> bullets;
};

TEST_F(WeaponFsmTest, PressAimsReleaseFiresAndTheNextReleaseLowersTheScope) {
  WeaponControllerBase* w = Weapon();
  EXPECT_EQ(w->RunClip(), 5);
  Touch(ETouchState::DownAim);
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimIn) << "Idle asks for AimIn at once";
  ASSERT_TRUE(RunUntil(S::AimPose)) << AniState();
  EXPECT_TRUE(WeaponState::CancelAimState());
  EXPECT_NEAR(AimCamera::FieldValue(), WeaponControllerBase::CameraField, 1e-4f) << "the scope zoomed in";
  Touch(ETouchState::Up);
  ASSERT_TRUE(RunUntil(S::AimFire)) << AniState();
  EXPECT_EQ(w->RunClip(), 4);
  ASSERT_FALSE(bullets.empty());
  EXPECT_EQ(bullets.back(), 4);
  ASSERT_TRUE(RunUntil(S::AimFireEnd)) << AniState();
  // Entering AimFireEnd is seen at the end of a frame; the choice of what follows is read one
  // frame later.
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimOut) << "released: the scope goes down";
  ASSERT_TRUE(RunUntil(S::Idle)) << AniState();
  EXPECT_FLOAT_EQ(AimCamera::FieldValue(), AimCamera::AimDefaultField);
}

TEST_F(WeaponFsmTest, ReleasingDuringAimInLowersTheScopeWithoutAShot) {
  WeaponControllerBase* w = Weapon();
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimIn));
  Touch(ETouchState::Up);
  ASSERT_TRUE(RunUntil(S::AimOut)) << AniState();
  ASSERT_TRUE(RunUntil(S::Idle)) << AniState();
  EXPECT_EQ(w->RunClip(), 5);
}

TEST_F(WeaponFsmTest, CancelInThePoseClearsTheTouchAndALaterReleaseChangesNothing) {
  WeaponControllerBase* w = Weapon();
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimPose));
  EventSystemEx::Send<EGameEvent::BtCancelAim>();
  // No frame runs between the event and these checks: the cancel takes effect inside Send. Only
  // the animation needs frames to catch up.
  EXPECT_EQ(w->CurFsmState, S::AimOut);
  EXPECT_EQ(w->CurTouchState, ETouchState::Non);
  ASSERT_TRUE(RunUntil(S::AimOut));
  // The finger is still down when the player cancels, so its release arrives later. With the touch
  // already cleared to Non, it must neither fire nor restart the aim.
  Touch(ETouchState::Up);
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimOut);
  ASSERT_TRUE(RunUntil(S::Idle)) << AniState();
  EXPECT_EQ(w->RunClip(), 5) << "no shot";
}

TEST_F(WeaponFsmTest, TheBackgroundKeepsAimingButDoesNotStartIt) {
  WeaponControllerBase* w = Weapon();
  Touch(ETouchState::DownBack);
  game->Frames(20);
  EXPECT_TRUE(w->CurAni->isInState("Idle")) << "a background press in Idle does not aim";
  // In AimOut it raises the scope again; after a shot it stays aimed.
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimIn));
  Touch(ETouchState::Up);
  ASSERT_TRUE(RunUntil(S::AimOut));
  Touch(ETouchState::DownBack);
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimIn);
  ASSERT_TRUE(RunUntil(S::AimPose));
  Touch(ETouchState::Up);
  ASSERT_TRUE(RunUntil(S::AimFire));
  // The new press replaces the release while the shot still plays, so AimFireEnd leads to AimPose
  // here, where a touch left at Up would lead to AimOut.
  Touch(ETouchState::DownBack);
  ASSERT_TRUE(RunUntil(S::AimFireEnd));
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimPose) << "a finger down again after the shot stays aimed";
}

TEST_F(WeaponFsmTest, DragsNeverBecomeTheTouchAndEndTheFidget) {
  WeaponControllerBase* w = Weapon();
  Touch(ETouchState::Up);
  Touch(ETouchState::Drag);
  EXPECT_EQ(w->CurTouchState, ETouchState::Up);
  // The fidget comes once after 8 to 15 s of Idle.
  int frames = 0;
  // At 60 frames a second the loop gives up after 960 frames, one second past the longest wait.
  // The accepted range is 478 to 902 frames, two frames of slack at either end.
  while (!w->CurAni->isInState("IdleInspect") && frames < 16 * 60) {
    game->Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 8 * 60 - 2);
  EXPECT_LE(frames, 15 * 60 + 2);
  Touch(ETouchState::Drag);
  EXPECT_EQ(w->CurFsmState, S::Idle) << "looking around ends the fidget";
  ASSERT_TRUE(RunUntil(S::Idle, 10));
}

TEST_F(WeaponFsmTest, TheShotThatEmptiesTheMagazineReloadsRoundByRoundToExactlyFull) {
  WeaponControllerBase* w = Weapon();
  // Shots one to four return to Idle before the next press, taking the clip from 5 to 1. The fifth
  // empties it and must not wait for Idle, since the reload comes first.
  for (int shot = 0; shot < 5; ++shot) {
    Touch(ETouchState::DownAim);
    ASSERT_TRUE(RunUntil(S::AimPose)) << shot << " " << AniState();
    // The last shot's release is not "Non": with an empty magazine the reload comes whatever the touch.
    Touch(ETouchState::Up);
    ASSERT_TRUE(RunUntil(S::AimFireEnd)) << shot << " " << AniState();
    if (shot < 4) {
      ASSERT_TRUE(RunUntil(S::Idle)) << shot << " " << AniState();
    }
  }
  EXPECT_EQ(w->RunClip(), 0);
  // The values 4 to 0 sent by the shots are dropped, so the list compared below holds the reload's
  // values alone.
  bullets.clear();
  ASSERT_TRUE(RunUntil(S::ReloadOpen)) << AniState();
  EXPECT_EQ(WeaponState::AimCameraState(), WeaponState::EState::Disable);
  ASSERT_TRUE(RunUntil(S::ReloadClose, 600)) << AniState();
  EXPECT_EQ(w->RunClip(), 5);
  // One bullet per insert, then the close shows the full magazine once more.
  EXPECT_EQ(bullets, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  ASSERT_TRUE(RunUntil(S::Idle)) << AniState();
  EXPECT_EQ(w->RunClip(), 5) << "no insert after the close";
}

TEST_F(WeaponFsmTest, AfterTheBattleAShotEndsWithoutReloadOrAimChangeAndAnUpgradeRefills) {
  WeaponControllerBase* w = Weapon();
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimPose));
  Touch(ETouchState::Up);
  ASSERT_TRUE(RunUntil(S::AimFire));
  // The battle ends in the middle of the shot, before AimFireEnd is entered, so that state finds
  // the game no longer in Battling.
  GameFsm::SetCurEGameState(EGameFsmState::BattleEnd);
  ASSERT_TRUE(RunUntil(S::AimFireEnd));
  game->Frames(5);
  EXPECT_EQ(w->CurFsmState, S::AimFireEnd) << "outside Battling the end of a shot sets nothing";
  EXPECT_EQ(w->RunClip(), 4);
  // The refill from 4 to 5 happens inside Send and needs no frame or reload animation.
  EventSystemEx::Send<EGameEvent::WeaponUpgrade>();
  EXPECT_EQ(w->RunClip(), 5);
}

}  // namespace
