// The cameras in the whole game headless: resting fields of view, the shot kick against a
// zoom, the head-shot close-up restarted from the slowed time, the end-of-battle slow motion.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/AimCamera.h"
#include "game/camera/GunCamera.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "support/GameHarness.h"

namespace {

// Each test gets a whole game of its own, run to the refuge before the body starts. The two camera
// checks are fatal because the tests dereference both pointers without looking again.
class GameCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    game->Frames(30);
    ASSERT_NE(AimCamera::Camera(), nullptr);
    ASSERT_NE(GunCamera::Camera(), nullptr);
  }
  // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame:
  // 0.3 s gives 18.5, cut to 18, so a product that lands a hair under a whole number does not lose
  // a frame.
  void Seconds(float s) { game->Frames(static_cast<int>(s * 60.f + 0.5f)); }
  std::unique_ptr<GameHarness> game;
};

TEST_F(GameCameraTest, MinusOneMeansTheDefaultFieldAndOtherValuesAreKept) {
  struct Case {
    float asked, aim, gun;
  };
  // -5 falls back to the defaults just as -1 does, but -0.5 is kept as it is, so a negative value
  // alone does not select the default. The two cameras have different defaults, 66 and 60.
  for (const Case& c : {Case{-1.f, 66.f, 60.f}, Case{-5.f, 66.f, 60.f}, Case{-0.5f, -0.5f, -0.5f}, Case{18.f, 18.f, 18.f}}) {
    AimCamera::SetMainCameraField(0.2f, c.asked);
    GunCamera::SetCameraField(0.2f, c.asked);
    // Waiting 0.3 s outlasts the 0.2 s change, so the exact comparisons below see the end value
    // and not a step on the way.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(AimCamera::Camera()->fieldOfView(), c.aim) << c.asked;
    EXPECT_FLOAT_EQ(GunCamera::Camera()->fieldOfView(), c.gun) << c.asked;
  }
}

TEST_F(GameCameraTest, AZoomDuringAKickCancelsTheFieldKickButNotThePositionKick) {
  AimCamera::SetMainCameraField(0.f, 20.f);
  const engine::Vec3 kick(0.f, -0.05f, -0.1f);
  AimCamera::SetShake(AimCameraShakeInfo(15.f, 20.f, 0.1f, 0.3f, kick, engine::Vec3(0.f), 0.1f, 0.3f));
  game->Frames(3);
  EXPECT_LT(AimCamera::Camera()->fieldOfView(), 20.f) << "the kick narrows the field";
  AimCamera::SetMainCameraField(0.5f, -1.f);
  // Nine frames, 0.15 s, have now passed since the kick began. The camera must have started back
  // from the full -0.1 but still be more than 0.01 away from rest, which shows that the zoom left
  // the position part running.
  Seconds(0.1f);
  EXPECT_GT(AimCamera::TfCamera()->localPosition().z, -0.1f + 1e-3f) << "position kick still under way";
  EXPECT_LT(AimCamera::TfCamera()->localPosition().z, -0.01f);
  // This brings the time since the zoom to 0.6 s, past its 0.5 s length, so the field has to be
  // exactly the default.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(AimCamera::Camera()->fieldOfView(), 66.f) << "the zoom ran to its end, not the kick's 20";
  EXPECT_NEAR(glm::length(AimCamera::TfCamera()->localPosition()), 0.f, 1e-4f) << "the position kick finished";
}

TEST_F(GameCameraTest, ASecondHeadshotRestartsTheCloseUpFromTheSlowedTime) {
  const LdConfig& cfg = *LdCenter::LdConfig;
  engine::Node* target = AimCamera::TfCamera();  // anything to look at
  AimCamera::SetMainCameraField(0.f, 20.f);
  AimCamera::Headshot(target);
  EXPECT_TRUE(AimCamera::HeadshotRunning());
  // Half way into the slow-down the time scale is between 1 and the slow value.
  game->Frames(static_cast<int>(cfg.scaleBeginDuration * 60.f * 0.5f));
  const float mid = engine::Time::timeScale();
  EXPECT_LT(mid, 1.f);
  EXPECT_GT(mid, cfg.scaleBeginValue);
  // The scale reached so far serves as the ceiling for the next frame. A restart from 1 would jump
  // back above it.
  AimCamera::Headshot(target);
  game->Frames(1);
  EXPECT_LE(engine::Time::timeScale(), mid + 1e-4f) << "restarted from the reduced scale, not from 1";
  // It reaches the slow value, then eases back to 1 on real time; the zoom comes back too.
  game->Frames(static_cast<int>(cfg.scaleBeginDuration * 60.f));
  EXPECT_NEAR(engine::Time::timeScale(), cfg.scaleBeginValue, 0.05f);
  game->Frames(static_cast<int>((cfg.scaleEndDuration + 0.6f) * 60.f));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(AimCamera::HeadshotRunning());
  EXPECT_NEAR(AimCamera::Camera()->fieldOfView(), 20.f, 0.01f) << "back to the scope's resting field";
}

TEST_F(GameCameraTest, TheBattlesEndSlowsTimeBrieflyAndComesBack) {
  AimCamera::GameEndTime();
  // Five frames are about 0.083 s, still inside the 0.1 s delay.
  game->Frames(5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "0.1 s before it starts";
  float lowest = 1.f;
  // The dip is short and its deepest frame is not known beforehand, so the lowest scale over 30
  // frames is kept. With the first five that makes about 0.58 s, enough for the scale to be back
  // at 1 when the loop ends.
  for (int i = 0; i < 30; ++i) {
    game->Frames(1);
    lowest = std::min(lowest, engine::Time::timeScale());
  }
  EXPECT_NEAR(lowest, 0.15f, 0.01f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "back to full speed 0.4 s later";
}

}  // namespace
