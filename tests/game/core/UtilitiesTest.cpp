/*
 * Checks damage cut off at a radius, random points on a circle or ring, and a frame-rate target
 * that follows settings events. The first two are plain calls; the third runs a headless engine,
 * sends events through EventSystemEx and reads the outcome from engine::Time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "game/core/EventSystemEx.h"
#include "game/core/QmTools.h"
#include "game/settings/FpsMsg.h"
#include "game/settings/SettingsEvents.h"
#include "support/TestSinks.h"

namespace {

TEST(QmTools, DistanceDamageIsZeroFromTheRadiusOn) {
  // There is no falloff: 2.99 of 3 still gives the full 50, while the radius itself already counts
  // as outside.
  EXPECT_EQ(QmTools::GetDistanceDamage(50, 2.99f, 3.f), 50);
  EXPECT_EQ(QmTools::GetDistanceDamage(50, 3.f, 3.f), 0);
  EXPECT_EQ(QmTools::GetDistanceDamage(50, 10.f, 3.f), 0);
}

TEST(QmTools, RandomPosLiesOnTheCircleWithinTheAngles) {
  engine::Random::seed(7);
  const engine::Vec3 c(10.f, 2.f, -4.f);
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 p = QmTools::RandomPos(c, 5.f, engine::Vec2(0.f, 90.f));
    EXPECT_NEAR(glm::length(p - c), 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 2.f);
    EXPECT_GE(p.x, c.x - 1e-4f);  // 0..90 degrees: +x and +z quadrant
    EXPECT_GE(p.z, c.z - 1e-4f);
    const engine::Vec3 q = QmTools::RandomPos(c, engine::Vec2(2.f, 3.f));
    const float d = glm::length(q - c);
    EXPECT_GE(d, 2.f - 1e-4f);
    EXPECT_LE(d, 3.f + 1e-4f);
  }
}

TEST(FpsMsg, FollowsPowerSavingAndTheBattleRequest) {
  EventSystemEx::ResetForTests();
  FpsMsg::ResetForTests();
  auto eng = MakeHeadlessEngine();
  auto node = std::make_unique<engine::Node>("FpsMsg");
  node->addComponent<FpsMsg>()->fps = 45;
  eng->world().persistentRoot().addChild(std::move(node));
  EXPECT_EQ(engine::Time::targetFrameRate(), 45);  // set when created
  // Without this frame the component would not be listening yet, and the events below would be
  // missed.
  eng->frame();                                    // registers after creation

  // Written to the target before each step, so a step that sets nothing can be told from one that
  // sets the same rate again.
  constexpr int kUnchanged = 12345;
  struct Step {
    ESettingType type;
    bool state;
    bool thenChangeFps;
    int expected;
  };
  const Step steps[] = {
      {ESettingType::PowerSaving, true, false, 30},
      {ESettingType::Sound, false, false, kUnchanged},       // other settings are ignored
      {ESettingType::PowerSaving, true, false, kUnchanged},  // the same state again changes nothing
      {ESettingType::PowerSaving, false, false, 60},
      {ESettingType::Music, true, true, 60},  // the battle's request with power saving off
  };
  for (const auto& s : steps) {
    engine::Time::setTargetFrameRate(kUnchanged);
    EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(s.type, s.state));
    if (s.thenChangeFps) EventSystemEx::Send<EGameEvent::ChangeFps>();
    EXPECT_EQ(engine::Time::targetFrameRate(), s.expected) << static_cast<int>(s.type) << " " << s.state;
  }
  // The engine goes first, so no live component is left when the static state it works with is
  // reset.
  eng.reset();
  EventSystemEx::ResetForTests();
  FpsMsg::ResetForTests();
}

}  // namespace
