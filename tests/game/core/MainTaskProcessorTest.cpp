/*
 * Queues callbacks in MainTaskProcessor, steps a controlled clock, and checks when they run, in
 * what order and when they leave the queue. The fixture empties the queue and resets the clock
 * before and after each test, because both are reached through static calls and would otherwise
 * carry over. Tests queue work with AppendOneAction, move time on with Frame, then read the log
 * and PendingCount.
 */
#include "game/core/MainTaskProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Time.h"

namespace {

class MainTaskProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainTaskProcessor::Clear();
    engine::Time::reset();
  }
  void TearDown() override {
    MainTaskProcessor::Clear();
    engine::Time::reset();
  }
  // One frame of the game clock at the current time scale.
  void Frame(float realSeconds) {
    // The clock has to step first, since Update is fed the delta of the frame just begun. At time
    // scale 0 that delta is 0, so delayed units gain nothing.
    engine::Time::beginFrame(realSeconds);
    MainTaskProcessor::Update(engine::Time::deltaTime());
  }
  std::vector<std::string> log;
};

TEST_F(MainTaskProcessorTest, ZeroIntervalRunsInTheNextStepAndAppendsFromCallbacksRunInTheSameStep) {
  MainTaskProcessor::AppendOneAction(
      [&] {
        log.push_back("outer");
        MainTaskProcessor::AppendOneAction([&] { log.push_back("inner"); }, 0.f);
      },
      0.f);
  Frame(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(MainTaskProcessor::PendingCount(), 0u);
}

// A repeating callback that appends so many units the list must grow while it runs: it keeps
// running on later steps with its own captures, and the new units run in order.
TEST_F(MainTaskProcessorTest, ACallbackGrowingTheListWhileItRunsKeepsItsStateAndOrder) {
  TaskUnit unit;
  int runs = 0;
  const std::string tag = "a long text that cannot be stored inside the callback object itself";
  unit.Action = [&, tag] {
    ++runs;
    log.push_back(tag.substr(0, 1) + std::to_string(runs));
    // Only the first run appends, so the first step logs "a1" and then 0 to 399, which makes 401
    // entries. The later steps add just "a2" and "a3".
    if (runs == 1)
      for (int i = 0; i < 400; ++i) MainTaskProcessor::AppendOneAction([this, i] { log.push_back(std::to_string(i)); }, 0.f);
  };
  unit.LoopTimes = 3;
  MainTaskProcessor::AppendOneAction(std::move(unit));
  Frame(0.016f);
  ASSERT_EQ(log.size(), 401u);
  EXPECT_EQ(log.front(), "a1");
  EXPECT_EQ(log[1], "0");
  EXPECT_EQ(log.back(), "399");
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_EQ(log.back(), "a3");
  EXPECT_EQ(MainTaskProcessor::PendingCount(), 0u);
}

TEST_F(MainTaskProcessorTest, DelayRunsOnTheFirstFrameWithEnoughGameTimeAndNeverWhilePaused) {
  engine::Time::setTimeScale(0.f);
  MainTaskProcessor::AppendOneAction([&] { log.push_back("late"); }, 2.f);
  for (int i = 0; i < 300; ++i) Frame(0.05f);  // 15 s of real time, no game time
  EXPECT_TRUE(log.empty());

  engine::Time::setTimeScale(1.f);
  for (int i = 0; i < 39; ++i) Frame(0.05f);  // 1.95 s
  EXPECT_TRUE(log.empty());
  Frame(0.05f);
  Frame(0.05f);  // float sums: 2 s is reached within one more frame
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(MainTaskProcessorTest, RepeatingUnitsRunTheirLoopCountThenLeave) {
  struct Case {
    int loops;
    int frames;
    int expectedRuns;
    size_t pendingAfter;
  };
  for (const Case c : {Case{3, 10, 3, 0u}, Case{-1, 10, 10, 1u}, Case{1, 0, 0, 1u}}) {
    // The queue is shared by the cases: the endless unit of the second case would otherwise still
    // be pending in the third, holding a reference to a counter that no longer exists.
    MainTaskProcessor::Clear();
    int runs = 0;
    TaskUnit unit;
    unit.Action = [&] { ++runs; };
    unit.Interval = 0.1f;
    unit.LoopTimes = c.loops;
    MainTaskProcessor::AppendOneAction(unit);
    for (int i = 0; i < c.frames; ++i) Frame(0.1f);
    EXPECT_EQ(runs, c.expectedRuns) << "loops " << c.loops;
    EXPECT_EQ(MainTaskProcessor::PendingCount(), c.pendingAfter) << "loops " << c.loops;
  }
}

TEST_F(MainTaskProcessorTest, RemovingAUnitProcessesTheNextOneInTheSameStep) {
  MainTaskProcessor::AppendOneAction([&] { log.push_back("a"); }, 0.f);
  MainTaskProcessor::AppendOneAction([&] { log.push_back("b"); }, 0.f);
  MainTaskProcessor::AppendOneAction([&] { log.push_back("c"); }, 1.f);
  // Half a second is enough for a and b but not for c with its 1 s delay. If removing a made the
  // loop skip an entry, b would be missing from the log.
  Frame(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(MainTaskProcessor::PendingCount(), 1u);
}

}  // namespace
