#include "game/weapons/PlayerRotation.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/settings/SettingsEvents.h"
#include "game/weapons/PlayerController.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/TestSinks.h"

namespace {

TEST(RotationBase, WrapsAnglesAroundZeroOnlyWhenTheBoundsStraddleIt) {
  struct Case {
    float value, lower, upper, expected;
  };
  const Case cases[] = {
      {350.f, -60.f, 60.f, -10.f},  // read back as 350, seen as -10
      {200.f, 20.f, 160.f, 160.f},  // both bounds positive: no wrap, clamped
      {10.f, 20.f, 160.f, 20.f},   {90.f, -60.f, 60.f, 60.f},
      {-75.f, -60.f, 60.f, -60.f}, {181.f, -90.f, 90.f, -90.f},  // 181 wraps to -179, clamped to the left bound
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RotationBase::WrapClamp(c.value, c.lower, c.upper), c.expected) << c.value;
}

class PlayerRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventSystemEx::ResetForTests();
    RotationBase::ResetStaticsForTests();
    eng = MakeHeadlessEngine();  // 1280 wide
    engine::Tweens::install(*eng);
    auto player = std::make_unique<engine::Node>("Player");
    arm = player->createChild("Arm")->addComponent<PlayerRotation>();
    controller = player->addComponent<PlayerController>();
    playerNode = eng->world().persistentRoot().addChild(std::move(player));
  }
  void TearDown() override {
    engine::Tweens::reset();
    eng.reset();
    EventSystemEx::ResetForTests();
    RotationBase::ResetStaticsForTests();
  }
  std::unique_ptr<engine::Engine> eng;
  engine::Node* playerNode = nullptr;
  PlayerRotation* arm = nullptr;
  PlayerController* controller = nullptr;
};

TEST_F(PlayerRigTest, SensitivityIsDegreesPerPixelScaledByScreenWidth) {
  const float widthScale = 768.f / 1280.f;
  for (auto [s, perPixel] : {std::pair{0, 0.08f}, {-5, 0.03f}, {5, 0.13f}}) {
    EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(s));
    EXPECT_NEAR(RotationBase::CurRockerSpeed(), perPixel * widthScale, 1e-6f) << s;
  }
}

TEST_F(PlayerRigTest, DragsTurnWithinBoundsAndALookTargetOverridesThem) {
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(0));
  arm->SetLimits(-60.f, 60.f, -30.f, 30.f);
  arm->OnDrag();  // dragging is off until the rotation state turns it on
  EXPECT_FLOAT_EQ(arm->TargetHorizontal, 0.f);
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
  RotationBase::SetTouchPos(engine::Vec2(100.f, 50.f));
  arm->OnDrag();
  const float step = 0.08f * 768.f / 1280.f;
  EXPECT_NEAR(arm->TargetHorizontal, 100.f * step, 1e-4f);  // drag right turns right
  EXPECT_NEAR(arm->TargetVertical, -50.f * step, 1e-4f);    // drag up looks up
  RotationBase::SetTouchPos(engine::Vec2(100000.f, 0.f));
  arm->OnDrag();
  EXPECT_FLOAT_EQ(arm->TargetHorizontal, 60.f);

  engine::Node* target = eng->world().persistentRoot().createChild("Target");
  target->setLocalPosition(engine::Vec3(-10.f, 0.f, 10.f));
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(target, 50.f));
  const float before = arm->TargetHorizontal;
  arm->OnDrag();
  EXPECT_FLOAT_EQ(arm->TargetHorizontal, before);
  for (int i = 0; i < 60; ++i) eng->frame();
  EXPECT_NEAR(arm->node().eulerAngles().y, 315.f, 0.5f);  // turned to the target on the left
  // The next rotation-state event re-reads the reached angles: dragging goes on from there.
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
  EXPECT_NEAR(arm->TargetHorizontal, 315.f, 0.5f);
  EXPECT_EQ(PlayerRotation::LookTf(), nullptr);
}

TEST_F(PlayerRigTest, ALookTargetOnceReachedHoldsTheViewExactlyStill) {
  // At the hub's easing speed the turn ends, and then the view stands still to the last bit
  // (a view that creeps by rounding steps is redrawn, and its shadows refitted, every frame).
  engine::Node* target = eng->world().persistentRoot().createChild("Target");
  target->setLocalPosition(engine::Vec3(3.f, 1.f, 10.f));
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(target, 5.f));
  for (int i = 0; i < 600; ++i) eng->frame();
  const engine::Quat reached = arm->node().rotation();
  const engine::Vec3 along = reached * engine::kForward;
  EXPECT_NEAR(glm::dot(along, glm::normalize(target->position() - arm->node().position())), 1.f, 1e-6f);
  for (int i = 0; i < 30; ++i) {
    eng->frame();
    ASSERT_EQ(arm->node().rotation(), reached) << "frame " << i;
  }
  // A target that moves is followed again.
  target->setLocalPosition(engine::Vec3(-3.f, 1.f, 10.f));
  eng->frame();
  EXPECT_NE(arm->node().rotation(), reached);
}

TEST_F(PlayerRigTest, ADraggedTurnOnceEasedOutHoldsTheViewExactlyStill) {
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(0));
  arm->SetLimits(-60.f, 60.f, -30.f, 30.f);
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
  RotationBase::SetTouchPos(engine::Vec2(300.f, 40.f));
  arm->OnDrag();
  // Uneven frames, as a window's are (a fixed step may happen to land on a still point).
  auto unevenFrame = [this](int i) {
    engine::Time::setTimeScale(0.5f + 0.15f * static_cast<float>((i * 7) % 10));
    eng->frame();
  };
  for (int i = 0; i < 600; ++i) unevenFrame(i);
  const engine::Quat reached = arm->node().localRotation();
  EXPECT_NEAR(arm->node().eulerAngles().y, arm->TargetHorizontal, 0.01f);
  for (int i = 0; i < 30; ++i) {
    unevenFrame(i);
    ASSERT_EQ(arm->node().localRotation(), reached) << "frame " << i;
  }
  engine::Time::setTimeScale(1.f);
}

TEST_F(PlayerRigTest, MovesStopTheRunningOneWithoutItsCallback) {
  int first = 0, second = 0;
  EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(engine::Vec3(0, 0, 10), 1.f, [&] { ++first; }));
  for (int i = 0; i < 10; ++i) eng->frame();
  EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(engine::Vec3(3, 1, 0), 0.5f, [&] { ++second; }));
  for (int i = 0; i < 60; ++i) eng->frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(glm::length(playerNode->localPosition() - engine::Vec3(3, 1, 0)), 0.f, 1e-4f);
  EventSystemEx::Send<EGameEvent::GameFsmRefuges>();
  EXPECT_EQ(playerNode->localPosition(), engine::Vec3(0.f));
}

}  // namespace
