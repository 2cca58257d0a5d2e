/*
 * Checks the path from input events to what a game reads: touches, hover, keys and named actions.
 * Script parsing is tested on its own, as a list of events stamped with frame numbers. The fixture
 * then queues events by hand and processes one frame at a time against static input state, which
 * is why that state is reset around each test. The replay tests run a real headless engine twice,
 * once from a script and once from SDL events, and require both runs to look the same to the game.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/ExitStatus.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"
#include "engine/input/Keys.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    Time::reset();
  }
  void TearDown() override { Input::reset(); }
  // One frame of a 1000 x 500 window with the given events.
  void frame(std::vector<InputEvent> events = {}) {
    // Events are queued first, then the clock moves on, then the frame is processed under its new
    // number. Calling this with no events still matters: it ends the one-frame states such as
    // Began and Ended.
    for (auto& e : events) Input::queue(e);
    Time::beginFrame(1.f / 60.f);
    Input::processFrame(Time::frameCount(), 1000.f, 500.f);
  }
};

TEST(InputScript, ParsesEveryCommand) {
  std::string error;
  auto s = InputScript::parse(
      "# a comment\n"
      "3 press 0.5 0.25\n"
      "+1 move 0.75 0.25   # trailing comment\r\n"
      "\n"
      "5 release\n"
      "6 press 0.1 0.2 2\n"
      "6 release 0.3 0.4 2\n"
      "10 tap 1 0\n"
      "20 drag 0 0 1 1 2\n"
      "30 key T\n"
      "40 keydown Left Shift\n",
      "s.txt", error);
  ASSERT_TRUE(s) << error;
  using T = InputEvent::Type;
  // One expected entry. The id is compared for pointer events only; keys are checked by index
  // after the loop.
  struct Want {
    int64_t frame;
    T type;
    int id;
    Vec2 p;
  };
  // "+1" counts from the frame of the command before it, so 3 becomes 4. A release without a
  // position carries (-1, -1). A tap at 10 is a press at 10 and a release at 11. The drag over 2
  // frames presses at 20, moves half way at 21 and all the way at 22, and releases at 23. "key"
  // adds its own key-up one frame later, while "keydown" does not.
  const std::vector<Want> want = {
      {3, T::Press, 0, {0.5f, 0.25f}},  {4, T::Move, 0, {0.75f, 0.25f}}, {5, T::Release, 0, {-1.f, -1.f}}, {6, T::Press, 2, {0.1f, 0.2f}},
      {6, T::Release, 2, {0.3f, 0.4f}}, {10, T::Press, 0, {1.f, 0.f}},   {11, T::Release, 0, {1.f, 0.f}},  {20, T::Press, 0, {0.f, 0.f}},
      {21, T::Move, 0, {0.5f, 0.5f}},   {22, T::Move, 0, {1.f, 1.f}},    {23, T::Release, 0, {1.f, 1.f}},  {30, T::KeyDown, 0, {0.f, 0.f}},
      {31, T::KeyUp, 0, {0.f, 0.f}},    {40, T::KeyDown, 0, {0.f, 0.f}},
  };
  ASSERT_EQ(s->entries().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& e = s->entries()[i];
    EXPECT_EQ(e.frame, want[i].frame) << i;
    EXPECT_EQ(e.event.type, want[i].type) << i;
    if (e.event.isPointer()) {
      EXPECT_EQ(e.event.pointer, want[i].id) << i;
      EXPECT_EQ(e.event.position, want[i].p) << i;
    }
  }
  // Entry 11 is the key-down from "key T". Looking it up as "t" shows that key names ignore case
  // here.
  EXPECT_EQ(s->entries()[11].event.key, Keys::fromName("t"));
  // Entry 13 is the last line, whose key name contains a space and must be read whole.
  EXPECT_EQ(s->entries()[13].event.key, static_cast<KeyCode>(SDLK_LSHIFT));
  EXPECT_EQ(s->lastFrame(), 40);
}

TEST(InputScript, RejectsBadLinesNamingTheLine) {
  // Each pair is a script and the start of its error. Lines count from 1 and blank ones are
  // included, so the tap after an empty line is reported as s:2. A number too big for 64 bits is a
  // bad number, while the largest one that fits is refused because a tap also needs the frame
  // after it.
  const std::pair<const char*, const char*> cases[] = {
      {"1 press 0.5\n", "s:1: press needs X Y"},
      {"\n0 tap 0.5 0.5\n", "s:2: frames count from 1"},
      {"x tap 0.5 0.5\n", "s:1: bad frame number 'x'"},
      {"1 tap 1.5 0.5\n", "s:1: tap needs X Y"},
      {"1 jump\n", "s:1: unknown command 'jump'"},
      {"1 key NoSuchKey\n", "s:1: unknown key 'NoSuchKey'"},
      {"1 drag 0 0 1 1 0\n", "s:1: drag needs"},
      {"5\n", "s:1: expected a frame number and a command"},
      // Limits: a huge drag would allocate without end, frames near the 64-bit limit overflow.
      {"1 drag 0 0 1 1 100000000\n", "s:1: drag needs X1 Y1 X2 Y2 FRAMES (frames 1 to 100000)"},
      {"9223372036854775807 tap 0.5 0.5\n", "s:1: frame 9223372036854775807 is past the last frame"},
      {"1 tap 0.5 0.5\n+9223372036854775807 tap 0.5 0.5\n", "s:2: frame +9223372036854775807 is past the last frame"},
      {"99999999999999999999 tap 0.5 0.5\n", "s:1: bad frame number"},
  };
  for (auto [text, prefix] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, "s", error)) << text;
    // rfind with position 0 matches only at the very start, so the message has to begin with the
    // source name and line.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << "got: " << error;
  }
  std::string error;
  EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", error));
  EXPECT_EQ(error, "/nonexistent/script.txt: cannot read the input script (it does not exist)");
  // A folder given as the script.
  EXPECT_FALSE(InputScript::load(testing::TempDir(), error));
  EXPECT_NE(error.find("cannot read the input script (it is not a regular file)"), std::string::npos) << error;
}

TEST(InputScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  std::string error;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the 3 would become part of \xBF.
  auto s = InputScript::parse(
      "\xEF\xBB\xBF"
      "3 tap 0.25 0.75\r\n",
      "s", error);
  ASSERT_TRUE(s) << error;
  // One tap makes two entries, its press and its release.
  ASSERT_EQ(s->entries().size(), 2u);
  EXPECT_EQ(s->entries()[0].frame, 3);
  EXPECT_FLOAT_EQ(s->entries()[0].event.position.x, 0.25f);
  // Elsewhere it is no part of the format.
  EXPECT_FALSE(
      InputScript::parse("1 tap 0.5 0.5\n\xEF\xBB\xBF"
                         "2 tap 0.5 0.5\n",
                         "s", error));
  // In the second line the mark's bytes are read as part of the frame number, which makes that
  // number bad.
  EXPECT_EQ(error.rfind("s:2: bad frame number", 0), 0u) << error;
}

TEST_F(InputTest, TouchPhasesDeltasAndPrimary) {
  frame({InputEvent::press(0, {100, 100})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::primaryTouch()->id, 0);
  // Moves within a frame add up to one delta: from (100, 100) by way of (110, 100) to (130, 95)
  // gives (30, -5).
  frame({InputEvent::move(0, {110, 100}), InputEvent::move(0, {130, 95})});
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touch(0).delta, Vec2(30, -5));
  frame();
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touch(0).delta, Vec2(0, 0));
  // A second finger: two touches, the primary stays the first.
  frame({InputEvent::press(1, {500, 250})});
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::primaryTouch()->id, 0);
  frame({InputEvent::release(0, {140, 95})});
  // The lifted finger is still listed in the frame of its release, so the game gets to see the
  // Ended phase.
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::primaryTouch()->phase, TouchPhase::Ended);
  // The release position counts as movement too: 130 to 140 gives 10.
  EXPECT_EQ(Input::primaryTouch()->delta, Vec2(10, 0));
  frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::primaryTouch(), nullptr);  // finger 1 did not start alone
  frame({InputEvent::release(1, {-1, -1})});
  // No other finger is down now, so this one becomes the primary touch, though its id is 1.
  frame({InputEvent::press(1, {5, 5})});
  EXPECT_EQ(Input::primaryTouch()->id, 1);
  // Press and release inside one frame still shows the touch once, ended.
  frame({InputEvent::release(1, {5, 5}), InputEvent::press(0, {7, 7}), InputEvent::release(0, {8, 7})});
  // Finger 1 ending and finger 0 coming and going within the frame make two touches, while all
  // three events stay in the event list.
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::pointerEvents().size(), 3u);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // Losing focus cancels what is down.
  frame({InputEvent::press(0, {1, 1}), InputEvent::press(3, {2, 2})});
  // Pointer -1 stands for every pointer that is down.
  frame({InputEvent::cancel(-1, {-1, -1})});
  EXPECT_EQ(Input::touch(0).phase, TouchPhase::Canceled);
  // touch() takes an index and not a pointer id, so index 1 is finger 3.
  EXPECT_EQ(Input::touch(1).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, TheMouseHoversWhereItRestsWithNoButtonDown) {
  EXPECT_FALSE(Input::hoverPosition());  // not moved yet
  // Pointer 0 is the mouse; the test uses pointer 1 for a finger.
  frame({InputEvent::move(0, {100, 50})});
  ASSERT_TRUE(Input::hoverPosition());
  EXPECT_EQ(*Input::hoverPosition(), Vec2(100, 50));
  EXPECT_EQ(Input::touchCount(), 0);  // a hover is no touch
  EXPECT_TRUE(Input::pointerEvents().empty());
  frame({InputEvent::move(1, {300, 50})});  // a finger never hovers
  EXPECT_EQ(*Input::hoverPosition(), Vec2(100, 50));
  frame({InputEvent::press(0, {120, 50})});
  EXPECT_FALSE(Input::hoverPosition());  // the button is down: a touch
  frame({InputEvent::move(0, {140, 60}), InputEvent::release(0, {150, 60})});
  ASSERT_TRUE(Input::hoverPosition());
  // The move to (140, 60) came while the button was still down, so the hover takes the release
  // position of (150, 60).
  EXPECT_EQ(*Input::hoverPosition(), Vec2(150, 60));  // it stays where the button went up
  frame({InputEvent::move(0, {-1, -1})});             // it left the window
  EXPECT_FALSE(Input::hoverPosition());
  frame({InputEvent::move(0, {10, 10})});
  frame({InputEvent::cancel(-1, {-1, -1})});  // the window lost focus
  EXPECT_FALSE(Input::hoverPosition());
}

TEST_F(InputTest, KeysHeldPressedReleased) {
  const KeyCode t = Keys::fromName("T");
  EXPECT_EQ(Keys::name(t), "T");
  frame({InputEvent::keyDown(t)});
  EXPECT_TRUE(Input::keyPressed(t));
  EXPECT_TRUE(Input::keyHeld(t));
  frame({InputEvent::keyDown(t)});  // a repeat changes nothing
  EXPECT_FALSE(Input::keyPressed(t));
  EXPECT_TRUE(Input::keyHeld(t));
  // keyReleased is true in the frame of the key-up, in which the key already no longer counts as
  // held.
  frame({InputEvent::keyUp(t)});
  EXPECT_TRUE(Input::keyReleased(t));
  EXPECT_FALSE(Input::keyHeld(t));
}

TEST_F(InputTest, ActionsFollowTheirControls) {
  // Bindings decide what an action reports. PrimaryPostion is bound to the primary delta, so its
  // values below are movements and not positions.
  auto asset = InputActionAsset::fromJson(nlohmann::json::parse(R"({
    "name": "InputControls",
    "maps": [{"name": "Touch", "actions": [
               {"name": "PrimaryPostion", "binding": "touch/primaryDelta"},
               {"name": "PrimaryContact", "binding": "touch/primaryContact"}]},
             {"name": "Key", "actions": [{"name": "Test", "binding": "key/T"}]}]})"),
                                          "controls.json");
  InputAction* swipe = asset->findAction("Touch/PrimaryPostion");
  InputAction* test = asset->findAction("Key/Test");
  ASSERT_TRUE(swipe && test && asset->findAction("Touch/PrimaryContact"));
  EXPECT_EQ(asset->findAction("Touch/Nope"), nullptr);
  std::vector<std::string> log;
  swipe->onStarted([&](const InputActionContext& c) { log.push_back("start " + std::to_string(int(c.value.x))); });
  swipe->onPerformed([&](const InputActionContext& c) { log.push_back("perf " + std::to_string(int(c.value.x))); });
  swipe->onCancelled([&](const InputActionContext&) { log.push_back("end"); });
  int tests = 0;
  test->onStarted([&](const InputActionContext&) { ++tests; });

  // Actions start out disabled and need enable() before their callbacks run.
  frame({InputEvent::press(0, {10, 10})});  // disabled: nothing
  frame({InputEvent::release(0, {10, 10})});
  EXPECT_TRUE(log.empty());
  asset->enable();
  frame({InputEvent::press(0, {10, 10})});
  frame({InputEvent::move(0, {14, 10})});
  EXPECT_EQ(swipe->readValue(), Vec2(4, 0));
  frame();
  frame({InputEvent::release(0, {14, 10}), InputEvent::keyDown(Keys::fromName("t"))});
  // The press starts and performs with a delta of 0, the move performs with 4, and the idle frame
  // performs once more because the value falls back to 0. The release brings only the cancel.
  const std::vector<std::string> want = {"start 0", "perf 0", "perf 4", "perf 0", "end"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(tests, 1);

  // Disabling a map cancels a pressed action.
  frame({InputEvent::press(0, {1, 1})});
  // Drops the start and perform entries of the press above, so that only the effect of disable()
  // is left.
  log.clear();
  asset->findMap("Touch")->disable();
  // The cancel arrives inside the disable() call, with no further frame processed.
  EXPECT_EQ(log, std::vector<std::string>{"end"});

  // A binding to a device that is not accepted, a map that names the same action twice, and an
  // asset without maps.
  for (const char* bad : {R"({"maps": [{"name": "M", "actions": [{"name": "A", "binding": "mouse/left"}]}]})",
                          R"({"maps": [{"name": "M", "actions": [{"name": "A"}, {"name": "A"}]}]})", R"({"name": "x"})"}) {
    try {
      InputActionAsset::fromJson(nlohmann::json::parse(bad), "bad.json");
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
    }
  }
}

// What a frame looked like to the game: its touches and pointer events.
struct Snapshot {
  // Pointer id, phase, position x and y, delta x and y.
  std::vector<std::tuple<int, int, float, float, float, float>> touches;
  // Pointer id, event type, position x and y.
  std::vector<std::tuple<int, int, float, float>> events;
  bool operator==(const Snapshot& o) const { return touches == o.touches && events == o.events; }
};

// Records one snapshot per frame from an Update hook. The hook holds a reference to the local
// result, so the engine must run no more frames after this returns; both callers destroy it at
// once.
std::vector<Snapshot> runFrames(Engine& engine, int frames, const std::function<void(int)>& beforeFrame) {
  std::vector<Snapshot> out;
  engine.addHook(Phase::Update, [&out] {
    Snapshot s;
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch& t = Input::touch(i);
      s.touches.emplace_back(t.id, static_cast<int>(t.phase), t.position.x, t.position.y, t.delta.x, t.delta.y);
    }
    for (const auto& e : Input::pointerEvents()) s.events.emplace_back(e.pointer, static_cast<int>(e.type), e.position.x, e.position.y);
    out.push_back(s);
  });
  for (int f = 1; f <= frames; ++f) {
    // Runs ahead of the frame with its number, counted from 1 as in scripts, so live events reach
    // the same frame as scripted ones.
    beforeFrame(f);
    engine.frame();
  }
  return out;
}

TEST(InputReplay, ScriptGivesTheSameTouchesAsLiveEvents) {
  const std::string path = testing::TempDir() + "hg_input_replay.txt";
  {
    std::ofstream f(path);
    // Positions are fractions of the window, with y counted up from the bottom. In a 1280 x 720
    // window, 0.5 and 0.25 become (640, 180).
    f << "2 press 0.25 0.5\n3 move 0.5 0.5\n3 move 0.5 0.25\n5 release 0.5 0.25\n7 tap 1 1\n";
  }
  EngineOptions options;
  options.headless = true;
  options.width = 1280;
  options.height = 720;

  std::vector<Snapshot> replayed;
  {
    options.inputScript = path;
    Engine engine(options);
    ASSERT_TRUE(engine.startHeadlessForTests());
    ASSERT_TRUE(Input::install(engine));
    replayed = runFrames(engine, 9, [](int) {});
  }
  std::vector<Snapshot> live;
  {
    // Without a script the second engine sees only the SDL events fed to it below.
    options.inputScript.clear();
    Engine engine(options);
    ASSERT_TRUE(engine.startHeadlessForTests());
    ASSERT_TRUE(Input::install(engine));
    // Takes window pixels as SDL counts them, with y downwards from the top. The script's height
    // of 0.25 is therefore 540 here, since 720 - 540 = 180.
    auto mouse = [&engine](Uint32 type, int x, int y) {
      SDL_Event e{};
      e.type = type;
      if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
      }
      Input::handleSdlEvent(&e, &engine);
    };
    live = runFrames(engine, 9, [&](int f) {
      // What the window would deliver just before each frame's Input phase.
      if (f == 2) mouse(SDL_MOUSEBUTTONDOWN, 320, 360);
      if (f == 3) {
        mouse(SDL_MOUSEMOTION, 640, 360);
        mouse(SDL_MOUSEMOTION, 640, 540);
      }
      if (f == 5) mouse(SDL_MOUSEBUTTONUP, 640, 540);
      if (f == 7) mouse(SDL_MOUSEBUTTONDOWN, 1280, 0);  // the top-right corner
      if (f == 8) mouse(SDL_MOUSEBUTTONUP, 1280, 0);
    });
  }
  ASSERT_EQ(replayed.size(), 9u);
  // Exact equality, floats included: both routes must end in the same pixel positions.
  EXPECT_TRUE(replayed == live);
  // And it is what was asked for: frame 3 moved the mouse touch right and down the screen
  // (y counts up from the bottom).
  ASSERT_EQ(replayed[2].touches.size(), 1u);
  // Index 2 is frame 3. Its two moves join into one step from (320, 360) to (640, 180), a delta of
  // (320, -180).
  EXPECT_EQ(replayed[2].touches[0], std::make_tuple(0, int(TouchPhase::Moved), 640.f, 180.f, 320.f, -180.f));
  // The release repeats the last position, so the touch ends without a delta.
  EXPECT_EQ(replayed[4].touches[0], std::make_tuple(0, int(TouchPhase::Ended), 640.f, 180.f, 0.f, 0.f));
  // Element 3 is the y position. The top of the window is 720, matching SDL's y of 0.
  EXPECT_EQ(std::get<3>(replayed[6].touches[0]), 720.f);
  // Frame 6 lies after the release of frame 5 and before the tap of frame 7.
  EXPECT_TRUE(replayed[5].touches.empty());
  EXPECT_EQ(replayed[6].touches.size(), 1u);
  std::remove(path.c_str());
}

TEST(InputReplay, BadScriptStopsTheInstallWithAUsageErrorNamingTheLine) {
  const std::string path = testing::TempDir() + "hg_input_bad.txt";
  {
    std::ofstream f(path);
    f << "# one comment\n1 tap 0.5\n";
  }
  EngineOptions options;
  options.headless = true;
  options.inputScript = path;
  Engine engine(options);
  try {
    // Must throw and not merely return false, because only the exception carries the file, line
    // and reason.
    Input::install(engine);
    ADD_FAILURE() << "a bad script was installed";
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), path + ":2: tap needs X Y (fractions 0..1)");
  }
  std::remove(path.c_str());
  // This test does not use the fixture, so it clears the static input state itself.
  Input::reset();
}

}  // namespace
