// The audio backends (silent without a device, OpenAL on one) and the emitter's mix.
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "support/TestSinks.h"

namespace {

using engine::Audio;
using engine::AudioSource;
using engine::Vec3;

// A constant tone level at 8000 samples a second, so the length is exact: 0.25 s gives 2000
// samples.
std::shared_ptr<const engine::AudioClip> clipOf(float seconds) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 8000), 1000);
  return std::make_shared<const engine::AudioClip>("test", std::move(s), 8000);
}

class AudioTest : public ::testing::Test {
 protected:
  // The backend, channel switches and clock are static and outlive a test, so each is put back
  // here for the next one.
  void TearDown() override {
    Audio::shutdown();
    Audio::setChannelOn(engine::AudioChannel::Sound, true);
    Audio::setChannelOn(engine::AudioChannel::Music, true);
    engine::Time::reset();
  }
};

TEST_F(AudioTest, AMissingDeviceRunsSilentAfterOneLogLine) {
  engine::Log::setLevel(engine::LogLevel::Info);  // the line is an info line, whatever ran before
  // Capture begins before init because the line is written while the device is being opened.
  testing::internal::CaptureStderr();
  Audio::init(true, "no such sound device");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_STREQ(Audio::backend().name(), "silent");
  // Counts line breaks, so a second message fails the test even if it also says "silent".
  size_t lines = 0;
  for (char c : log) lines += c == '\n';
  EXPECT_EQ(lines, 1u) << log;
  EXPECT_NE(log.find("silent"), std::string::npos);
}

TEST_F(AudioTest, AHeadlessEngineNeverOpensADevice) {
  // Drops any backend already up, so the one checked below comes from the engine's own start.
  Audio::shutdown();
  auto engine = MakeHeadlessEngine();
  EXPECT_STREQ(Audio::backend().name(), "silent");
  EXPECT_FALSE(Audio::hasDevice());
}

TEST_F(AudioTest, SilentSoundsLastTheirClipOnTheUnscaledClock) {
  Audio::init(false);
  engine::Time::reset();
  engine::World world;
  auto* src = world.persistentRoot().createChild("s")->addComponent<AudioSource>();
  src->setClip(clipOf(0.25f));
  src->play();
  // With the scale at 0 scaled time stands still, so the sound can only end by the unscaled clock.
  engine::Time::setTimeScale(0.f);  // a paused game still hears its sounds end
  int frames = 0;
  // The limit of 100 keeps a sound that never ends from hanging the test.
  while (src->isPlaying() && frames < 100) {
    engine::Time::beginFrame(1.f / 60.f);
    ++frames;
  }
  // 0.25 s at 60 frames a second is 15 frames.
  EXPECT_EQ(frames, 15);
  src->setLoop(true);
  src->play();
  // 100 frames are about 1.67 s, more than six lengths of the clip, so only looping can keep it
  // playing.
  for (int i = 0; i < 100; ++i) engine::Time::beginFrame(1.f / 60.f);
  EXPECT_TRUE(src->isPlaying());
  src->node().setActive(false);  // parked: stops
  EXPECT_FALSE(src->isPlaying());
  engine::Time::setTimeScale(1.f);
}

TEST_F(AudioTest, OpenAlPlaysAndStopsOnTheNullDevice) {
  Audio::init(true);
  // A machine without an OpenAL device skips the test instead of failing it.
  if (!Audio::hasDevice()) GTEST_SKIP() << "no OpenAL device (run with ALSOFT_DRIVERS=null)";
  EXPECT_STREQ(Audio::backend().name(), "openal");
  engine::World world;
  auto* src = world.persistentRoot().createChild("s")->addComponent<AudioSource>();
  // Two seconds is long enough that the clip does not run out before the checks.
  src->setClip(clipOf(2.f));
  src->play();
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  // A long clip not rendered yet (music) renders aside; the voice counts as playing at once.
  auto lazy = std::make_shared<const engine::AudioClip>("music", 4.f, 8000, [] { return std::vector<float>(32000, 0.1f); });
  src->setClip(lazy);
  src->play();
  EXPECT_TRUE(src->isPlaying());
  // Asked a second time because the answer must hold from one call to the next while the clip is
  // being rendered.
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, LinearRolloffBetweenOneAndAHundred) {
  struct Case {
    float distance, gain;
  } cases[] = {{0.f, 1.f}, {1.f, 1.f}, {50.5f, 0.5f}, {100.f, 0.f}, {250.f, 0.f}};
  // Gain falls in a straight line from 1 at distance 1 to 0 at distance 100. At 50.5 it is 1 -
  // 49.5 / 99 = 0.5, and outside the range it is clamped.
  for (auto c : cases) EXPECT_NEAR(AudioSource::linearRolloff(c.distance, 1.f, 100.f), c.gain, 1e-5f) << c.distance;
}

TEST_F(AudioTest, TheMixBlendsFlatAndPositionedSound) {
  engine::World world;
  engine::Node* ears = world.persistentRoot().createChild("camera");
  // The turn makes world and listener axes differ, so a direction left in world space would fail.
  // Expected directions are in the listener's space, with +Z ahead and +X to the right.
  ears->setLocalEulerAngles({0.f, 90.f, 0.f});  // looking down +X
  struct Case {
    Vec3 at;
    float blend, gain;
    Vec3 dir;
  } cases[] = {
      {{50.5f, 0, 0}, 0.f, 1.f, {0, 0, 1}},    // flat: full and centred, however far
      {{50.5f, 0, 0}, 1.f, 0.5f, {0, 0, 1}},   // ahead, half way out
      {{0, 0, 50.5f}, 1.f, 0.5f, {-1, 0, 0}},  // +Z is on this listener's left
      {{200.f, 0, 0}, 0.8f, 0.2f, {0, 0, 1}},  // 80 % spatial: only the flat share is left
      {{0, 0, -10.f}, 1.f, 1.f - 9.f / 99.f, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    float gain;
    Vec3 dir;
    // Gain mixes a flat share of 1 with the rolloff share. At distance 200 the rolloff is 0, so a
    // blend of 0.8 leaves 0.2 * 1 + 0.8 * 0 = 0.2. At distance 10 with full blend it is 1 - 9 /
    // 99.
    AudioSource::mix(ears, c.at, 1.f, c.blend, 1.f, 100.f, gain, dir);
    EXPECT_NEAR(gain, c.gain, 1e-4f);
    EXPECT_NEAR(glm::length(dir - c.dir), 0.f, 1e-4f) << c.at.x << "," << c.at.z;
  }
}

TEST_F(AudioTest, SourcesFollowTheirNodeAndTheChannelSwitch) {
  Audio::init(false);
  engine::World world;
  engine::Node* cam = world.persistentRoot().createChild("camera");
  cam->addComponent<engine::AudioListener>();
  engine::Node* n = world.persistentRoot().createChild("zombie");
  auto* src = n->addComponent<AudioSource>();
  src->setClip(clipOf(5.f));
  src->setSpatialBlend(1.f);
  n->setPosition({10.f, 0.f, 0.f});
  src->play();
  // Read before any world update, so the direction must be right as soon as the sound starts.
  EXPECT_GT(src->currentDirection().x, 0.99f);
  n->setPosition({-10.f, 0.f, 0.f});
  // The node moved while its sound was playing. One update and late update must carry the new
  // position over to the source.
  world.update();
  world.lateUpdate();
  EXPECT_LT(src->currentDirection().x, -0.99f);
  EXPECT_GT(src->currentGain(), 0.9f);
  // Switched off in mid-play: the source goes on, but its gain must drop to exactly 0 at the next
  // update.
  Audio::setChannelOn(engine::AudioChannel::Sound, false);
  world.update();
  world.lateUpdate();
  EXPECT_EQ(src->currentGain(), 0.f);
}

}  // namespace
