#include "engine/app/FrameStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/Engine.h"

namespace {

// Frame i makes i steps of three allocations (a malloc, a std::string made with new and its
// buffer), so each frame's count is known; the percentiles follow from the counts 0..N-1.
class AllocatingGame : public engine::GameHooks {
 public:
  bool start(engine::Engine& e) override {
    e.addHook(engine::Phase::Update, [this] {
      for (int k = 0; k < frame; ++k) {
        void* p = std::malloc(16 + static_cast<size_t>(k));
        benchmarkSink = p;
        std::free(p);
        auto q = std::make_unique<std::string>(64, 'x');
        benchmarkSink = q.get();
      }
      ++frame;
      // The Update phase is the one that takes time.
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
      while (std::chrono::steady_clock::now() < until) {}
    });
    return true;
  }
  int frame = 0;
  void* volatile benchmarkSink = nullptr;
};

TEST(FrameStats, CountsEveryHeapAllocationOfTheFrameAndWritesThePercentiles) {
  const std::string file = (std::filesystem::temp_directory_path() / "hg_frame_stats_test.json").string();
  std::filesystem::remove(file);
  engine::EngineOptions o;
  o.headless = true;
  o.frames = 100;
  o.frameStats = file;
  o.logLevel = engine::LogLevel::Error;
  AllocatingGame game;
  int status = -1;
  std::vector<engine::FrameSample> samples;
  {
    engine::Engine eng(o);
    status = eng.run(game);
    samples = eng.frameStats().samples();
    // A bot's window over the last ten frames: 90..99 steps.
    const engine::FrameSummary tail = eng.frameStats().summarize(90);
    EXPECT_EQ(tail.frames, 10u);
    EXPECT_EQ(tail.allocations.max, 297.0);
    EXPECT_EQ(tail.allocations.p50, 282.0);  // frame 94
  }
  ASSERT_EQ(status, 0);
  ASSERT_EQ(samples.size(), 100u);
  for (size_t i = 0; i < samples.size(); ++i) {
    ASSERT_EQ(samples[i].allocations, 3 * i) << "frame " << i;
    EXPECT_GE(samples[i].phaseMs[static_cast<int>(engine::Phase::Update)], 0.3f);
    EXPECT_GE(samples[i].wallMs, samples[i].phaseMs[static_cast<int>(engine::Phase::Update)]);
  }

  std::ifstream in(file);
  ASSERT_TRUE(in.good());
  const nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["frames"], 100);
  EXPECT_EQ(j["allocations"]["p50"].get<double>(), 147.0);  // frame 49
  EXPECT_EQ(j["allocations"]["p99"].get<double>(), 294.0);  // frame 98
  EXPECT_EQ(j["allocations"]["max"].get<double>(), 297.0);
  EXPECT_DOUBLE_EQ(j["allocations"]["mean"].get<double>(), 148.5);  // 3 * 49.5
  // The rate is the frames over their summed wall time, whatever the spread of single frames.
  double wallSum = 0.0;
  for (const auto& s : samples) wallSum += s.wallMs;
  EXPECT_NEAR(j["wall_ms"]["mean"].get<double>(), wallSum / 100.0, 1e-3);
  EXPECT_NEAR(j["fps"].get<double>(), 100000.0 / wallSum, 0.01 * 100000.0 / wallSum);
  EXPECT_GE(j["phases_ms"]["update"]["p50"].get<double>(), 0.3);
  EXPECT_GE(j["wall_ms"]["max"].get<double>(), j["wall_ms"]["p99"].get<double>());
  for (const char* phase : {"input", "physics", "navigation", "animation", "tween", "late_update", "sync", "render", "end_frame"})
    EXPECT_TRUE(j["phases_ms"].contains(phase)) << phase;
  // The five slowest frames, slowest first, each as it was recorded.
  ASSERT_EQ(j["slowest"].size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    const auto& f = j["slowest"][k];
    const size_t frame = f["frame"].get<size_t>();
    ASSERT_LT(frame, samples.size());
    EXPECT_EQ(f["allocations"].get<uint32_t>(), samples[frame].allocations);
    EXPECT_NEAR(f["wall_ms"].get<double>(), samples[frame].wallMs, 1e-3);
    if (k > 0) {
      EXPECT_LE(f["wall_ms"].get<double>(), j["slowest"][k - 1]["wall_ms"].get<double>());
    }
  }
  EXPECT_NEAR(j["slowest"][0]["wall_ms"].get<double>(), j["wall_ms"]["max"].get<double>(), 1e-3);
  std::filesystem::remove(file);
}

TEST(FrameStats, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  engine::EngineOptions o;
  o.headless = true;
  o.frames = 5;
  o.frameStats = "/nonexistent-folder/stats.json";
  o.logLevel = engine::LogLevel::Error;
  AllocatingGame game;
  engine::Engine eng(o);
  EXPECT_EQ(eng.run(game), 2);
  EXPECT_EQ(game.frame, 0);
}

}  // namespace
