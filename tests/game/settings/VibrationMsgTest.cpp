/*
 * Runs VibrationMsg in a headless engine and checks which requests reach the haptics backend.
 * Setting events go in through the event system, the static play calls follow, and a recording
 * backend appends what it receives to a vector in the test. The event system and the backend are
 * shared by the whole process, so the test resets both when it ends.
 */
#include "game/settings/VibrationMsg.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Haptics.h"
#include "game/core/EventSystemEx.h"
#include "game/settings/SettingsEvents.h"
#include "support/TestSinks.h"

namespace {

struct Request {
  float intensity, sharpness, seconds;
};
// The vector is borrowed: Haptics takes the recorder over, while the test keeps the results and
// must outlive it.
struct RecordingHaptics : engine::HapticsBackend {
  std::vector<Request>* out;
  explicit RecordingHaptics(std::vector<Request>* o) : out(o) {}
  void playContinuous(float i, float s, float d) override { out->push_back({i, s, d}); }
};

TEST(VibrationMsg, PlaysOnlyWhenSwitchedOnWithClampedLevels) {
  EventSystemEx::ResetForTests();
  std::vector<Request> got;
  engine::Haptics::setBackend(std::make_unique<RecordingHaptics>(&got));
  {
    auto eng = MakeHeadlessEngine();
    auto node = std::make_unique<engine::Node>("VibrationMsg");
    node->addComponent<VibrationMsg>();
    eng->world().persistentRoot().addChild(std::move(node));

    VibrationMsg::Play(EVibrationType::Reload);  // off until the settings are announced
    EXPECT_TRUE(got.empty());

    EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Vibration, true));
    VibrationMsg::Play(EVibrationType::Reload);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].intensity, 0.1f);
    EXPECT_FLOAT_EQ(got[0].seconds, 0.03f);
    EXPECT_FLOAT_EQ(got[0].sharpness, 1.f);

    // Levels outside the range are clamped, not dropped: 0 plays at 0.1 and 12 at 1.0.
    VibrationMsg::PlayVibration(0, 0.2f);
    VibrationMsg::PlayVibration(12, 0.2f);
    VibrationMsg::Play(EVibrationType::NormalDeath);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_FLOAT_EQ(got[1].intensity, 0.1f);
    EXPECT_FLOAT_EQ(got[2].intensity, 1.0f);
    EXPECT_FLOAT_EQ(got[3].intensity, 0.5f);
    EXPECT_FLOAT_EQ(got[3].seconds, 0.15f);

    EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Sound, false));  // not ours
    EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(ESettingType::Vibration, false));
    VibrationMsg::Play(EVibrationType::ShootHead);
    EXPECT_EQ(got.size(), 4u);
  }
  engine::Haptics::setBackend(nullptr);
  EventSystemEx::ResetForTests();
}

}  // namespace
