// The frame loop ends a run whose start-up or frame throws with the status of what was
// thrown, logs it as one line, and never lets the exception out.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/app/ContentError.h"
#include "engine/app/Engine.h"
#include "engine/app/ExitStatus.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"

namespace {
using namespace engine;

// Runs the case's onStart inside start(), where it can throw at once or add a hook that throws in
// a later frame.
struct ThrowingGame : GameHooks {
  std::function<void(Engine&)> onStart;
  bool quitCalled = false;
  bool start(Engine& engine) override {
    if (onStart) onStart(engine);
    return true;
  }
  void quit(Engine&) override { quitCalled = true; }
};

TEST(EngineRun, AnExceptionOutOfStartUpOrAFrameEndsTheRunWithItsStatus) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> start;
    int status;
    std::string line;  // what stderr must hold
    // 0 marks a failure in start-up, for which the frame count is not checked.
    int64_t lastFrame;
  };
  const Case cases[] = {
      {"content error in start-up", [](Engine&) { throw ContentError("Form/DtMission", "no rows"); }, ExitStatus::Content,
       "[error] Content: content error: Form/DtMission: no rows\n", 0},
      {"usage error in start-up", [](Engine&) { throw UsageError("s.txt:3: bad frame number 'x'"); }, ExitStatus::Usage,
       "s.txt:3: bad frame number 'x'\n", 0},
      {"logic error in frame 3",
       [](Engine& e) {
         // The hook runs in every frame and throws only in the third, so two clean frames come
         // first.
         e.addHook(Phase::Update, [] {
           if (Time::frameCount() == 3) throw std::logic_error("basic_string: construction from null");
         });
       },
       ExitStatus::Runtime, "[error] App: runtime error in frame 3: basic_string: construction from null\n", 3},
      {"content error in frame 2",
       [](Engine& e) {
         e.addHook(Phase::LateUpdate, [] {
           if (Time::frameCount() == 2) throw ContentError("Prefabs/UI/pkUILoading.json", "the file does not exist");
         });
       },
       ExitStatus::Content, "[error] Content: content error: Prefabs/UI/pkUILoading.json: the file does not exist\n", 2},
      {"an int thrown in a frame", [](Engine& e) { e.addHook(Phase::Update, [] { throw 7; }); }, ExitStatus::Runtime,
       "[error] App: runtime error in frame 1: an unknown exception\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions options;
    options.headless = true;
    // More frames than any case reaches, so a run that ignored the exception would go on to frame
    // 10 and fail the lastFrame check.
    options.frames = 10;
    // Starts at a value no case expects, so a status that was never assigned shows up.
    int status = -1;
    ThrowingGame game;
    game.onStart = c.start;
    // Capture spans the engine's construction, run and destruction. As the text is compared whole,
    // one extra line from any of them fails the case.
    testing::internal::CaptureStderr();
    {
      Engine engine(options);
      status = engine.run(game);
      if (c.lastFrame > 0) {
        // The count stays at the frame that threw: 3 for the logic error, 2 for the late-update
        // one, 1 for the int.
        EXPECT_EQ(Time::frameCount(), c.lastFrame);
      }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    // A usage error is printed bare, while content and runtime errors carry the log's level and
    // tag.
    EXPECT_EQ(err, c.line);
  }
}

// The counterpart to the throwing cases: with no onStart set, all four frames run and the quit
// hook is called.
TEST(EngineRun, AGameThatRunsCleanlyQuitsWithZeroAndItsQuitHook) {
  EngineOptions options;
  options.headless = true;
  options.frames = 4;
  ThrowingGame game;
  Engine engine(options);
  EXPECT_EQ(engine.run(game), ExitStatus::Ok);
  EXPECT_TRUE(game.quitCalled);
  EXPECT_EQ(Time::frameCount(), 4);
}

}  // namespace
