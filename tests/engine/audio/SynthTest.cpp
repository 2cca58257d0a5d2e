// The synthesiser: durations known up front, levels, loops that join, bad recipes named.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Synth;
using nlohmann::json;

// The largest distance from zero on either side, or 0 for an empty buffer.
float peak(const std::vector<float>& s) {
  float p = 0.f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Synth, RendersTheLengthItAnnouncesAtItsPeakLevel) {
  const Synth s(json::parse(R"({"length": 0.3, "gain": 0.5, "layers": [
      {"wave": "noise", "decay": 0.1, "filter": {"type": "bandpass", "freq": 2000, "q": 2}},
      {"wave": "sine", "freq": 120, "freqEnd": 40, "decay": 0.25, "repeat": {"count": 2, "interval": 0.1, "gain": 0.5}}]})"),
                "t");
  EXPECT_FLOAT_EQ(s.duration(), 0.3f);
  const auto out = s.render();
  // A fractional sample count is rounded up, so the buffer is never shorter than the announced
  // length.
  EXPECT_EQ(out.size(), static_cast<size_t>(std::ceil(0.3f * Synth::kSampleRate)));
  // The loudest sample sits at the recipe's gain, however the noise and the repeated sine add up.
  EXPECT_NEAR(peak(out), 0.5f, 1e-4f);
  EXPECT_NEAR(out.back(), 0.f, 1e-6f);  // faded at the very end
}

TEST(Synth, MusicLoopsJoinWithoutAJump) {
  const Synth s(json::parse(R"({"music": {"bpm": 120, "bars": 1, "tracks": [
      {"voice": {"wave": "saw", "release": 0.4, "filter": {"freq": 800}}, "step": 1, "hold": 1, "notes": [48, 0, 55, 60]}]}})"),
                "m");
  // At 120 beats a minute a beat lasts 0.5 s, so one bar of four beats is 2 s.
  EXPECT_FLOAT_EQ(s.duration(), 2.f);
  const auto out = s.render();
  // The last note's release wraps into the start, so the loop point has no step.
  EXPECT_LT(std::fabs(out.front() - out.back()), 0.05f);
  // Silence would also join without a step, so a sample near the start has to be sounding.
  EXPECT_GT(std::fabs(out[10]), 0.f);
}

TEST(Synth, TheSameRecipeRendersTheSameSoundAndTheSeedChangesNoise) {
  const json r = json::parse(R"({"length": 0.1, "seed": 3, "layers": [{"wave": "pink"}]})");
  json other = r;
  other["seed"] = 4;
  // Compared sample for sample: noise comes from the seed and not from any state left by an
  // earlier render.
  EXPECT_EQ(Synth(r, "a").render(), Synth(r, "a").render());
  EXPECT_NE(Synth(r, "a").render(), Synth(other, "b").render());
}

TEST(Synth, BadRecipesNameTheFileAndTheField) {
  // An unknown wave, a negative length, an unknown filter type and a root that is no object.
  const char* bad[] = {R"({"layers": [{"wave": "kazoo"}]})", R"({"length": -1})", R"({"layers": [{"filter": {"type": "notch"}}]})",
                       R"([1, 2])"};
  for (const char* b : bad) {
    try {
      // Construction alone must throw; render() is never reached.
      Synth(json::parse(b), "Sounds/bad.json");
      ADD_FAILURE() << b;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Sounds/bad.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
