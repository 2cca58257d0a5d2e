// The assault rifle (template "pkGun301", its authored graph) in the whole game headless:
// automatic fire in the aim pose at the fire interval, a recoil kick and a round per shot,
// the reload when the magazine runs dry, release stopping fire at once, and the time to the
// next shot carried across aim poses.
#include "game/weapons/AssaultRifle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

using S = EWeaponFsmState;

class AssaultRifleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    EventSystemEx::Register<EGameEvent::SyncConsumeBullet>(
        EventSystemEx::EventHandler::Bind(this, &kOp, [this] { shots.push_back(engine::Time::time()); }));
    EventSystemEx::Register<EGameEvent::FireRecoil>(EventSystemEx::PayloadHandler::Bind(this, &kOp, [this](void*, IEventData& d) {
      const auto& v = static_cast<EventVector2&>(d);
      recoils.push_back({v.X, v.Y});
    }));
    EventSystemEx::Send<EGameEvent::RequestSwitchWeapon>(
        EdSwitchWeapon(301, EGameFsmState::BattleEnter, [] { Weapon()->SetFsmTrigger(S::EnterTakeOut); }));
    for (int i = 0; i < 30 && !Weapon(); ++i) game->Frames(1);
    ASSERT_NE(Weapon(), nullptr);
    ASSERT_NE(dynamic_cast<AssaultRifle*>(Weapon()), nullptr);
    GameFsm::SetCurEGameState(EGameFsmState::Battling);
    ASSERT_TRUE(RunUntil(S::Idle, 120)) << "the take-out ends in Idle";
  }
  void TearDown() override {
    EventSystemEx::UnRegister<EGameEvent::SyncConsumeBullet>(EventSystemEx::EventHandler::Bind(this, &kOp, nullptr));
    EventSystemEx::UnRegister<EGameEvent::FireRecoil>(EventSystemEx::PayloadHandler::Bind(this, &kOp, nullptr));
    game.reset();
  }
  static WeaponControllerBase* Weapon() { return PlayerController::Player() ? PlayerController::Player()->CurWeapon() : nullptr; }
  static void Touch(ETouchState t) { EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(t)); }
  bool RunUntil(S state, int maxFrames = 180) {
    for (int i = 0; i < maxFrames; ++i) {
      game->Frames(1);
      if (Weapon()->CurAni->isInState(WeaponFsmStateName(state))) return true;
    }
    return false;
  }
  static size_t RoundsInUse() {
    PrefabPool* p = PoolManagerBase::GetPool("Prefabs/Item/pkBullet_Prefab");
    return p ? p->Uses().size() : 0;
  }

  static inline const char kOp = 0;
  std::unique_ptr<GameHarness> game;
  std::vector<double> shots;
  std::vector<engine::Vec2> recoils;
};

TEST_F(AssaultRifleTest, HeldItEmptiesTwelveRoundsAtTheIntervalThenReloads) {
  WeaponControllerBase* w = Weapon();
  w->FireRate = 0.1f;
  w->SetRunClip(12);
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimPose)) << w->CurAni->currentStateName();
  ASSERT_TRUE(RunUntil(S::ReloadOpen, 120)) << "the empty magazine reloads";
  ASSERT_EQ(shots.size(), 12u);
  EXPECT_NEAR(shots.back() - shots.front(), 1.1, 0.05) << "twelve shots 0.1 s apart";
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.1, 0.02) << "shot " << i;
  EXPECT_EQ(w->RunClip(), 0);
  // Each shot kicked the view by a random recoil inside the weapon's ranges and sent a round.
  ASSERT_EQ(recoils.size(), 12u);
  bool varied = false;
  for (const engine::Vec2& r : recoils) {
    EXPECT_GE(r.x, WeaponControllerBase::RecoilV.x);
    EXPECT_LE(r.x, WeaponControllerBase::RecoilV.y);
    EXPECT_GE(r.y, WeaponControllerBase::RecoilH.x);
    EXPECT_LE(r.y, WeaponControllerBase::RecoilH.y);
    varied = varied || r != recoils.front();
  }
  EXPECT_TRUE(varied) << "the kick is drawn per shot";
  EXPECT_LT(WeaponControllerBase::RecoilV.x, WeaponControllerBase::RecoilV.y) << "the rifle's data gives a range";
  // The magazine swap refills it; the finger still down aims again and fire resumes.
  ASSERT_TRUE(RunUntil(S::AimPose, 240)) << w->CurAni->currentStateName();
  EXPECT_EQ(w->RunClip(), w->StaticMaxClip);
  game->Frames(8);
  EXPECT_EQ(shots.size(), 13u) << "the rest of the interval ran down in the new pose";
}

TEST_F(AssaultRifleTest, ReleaseStopsAtOnceAndTheIntervalCarriesAcrossAimPoses) {
  WeaponControllerBase* w = Weapon();
  w->FireRate = 0.5f;
  w->SetRunClip(30);
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimPose));
  game->Frames(1);
  ASSERT_EQ(shots.size(), 1u) << "the first shot comes at once";
  EXPECT_EQ(RoundsInUse(), 1u) << "a round in flight";
  game->Frames(6);  // 0.1 s into the interval
  Touch(ETouchState::Up);
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimOut) << "the release lowers the sight at once";
  ASSERT_TRUE(RunUntil(S::Idle));
  EXPECT_EQ(shots.size(), 1u) << "no shot after the release";
  // Back in: the 0.4 s left of the interval run down in the new pose before the next shot
  // (not at once, not a whole interval).
  Touch(ETouchState::DownAim);
  ASSERT_TRUE(RunUntil(S::AimPose));
  const double entered = engine::Time::time();
  while (shots.size() < 2 && engine::Time::time() - entered < 2.0) game->Frames(1);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NEAR(shots[1] - entered, 0.4, 0.04);
  Touch(ETouchState::Up);
  game->Frames(1);
  EXPECT_EQ(w->CurFsmState, S::AimOut);
  EXPECT_EQ(w->RunClip(), 28);
}

}  // namespace
