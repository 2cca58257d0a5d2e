// Engine: owns the world, the window (or none when headless) and the frame loop. Each frame
// runs its phases in a fixed order; modules and the game add work to a phase with addHook.
//   Input → Physics → Update (world components, then hooks) → Navigation → Animation →
//   Tween → LateUpdate (world late updates, then hooks) → Sync → Render → EndFrame
// Headless runs step a fixed 1/60 s per frame as fast as possible; windowed runs pace to
// Time::targetFrameRate().
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/FrameStats.h"
#include "engine/scene/World.h"

struct SDL_Window;

namespace engine {

enum class Phase : int { Input, Physics, Update, Navigation, Animation, Tween, LateUpdate, Sync, Render, EndFrame, Count };
static_assert(static_cast<int>(Phase::Count) == kFramePhaseCount, "frame statistics keep one figure per phase");

// The game plugs in here: start after the engine is up, quit before it goes down.
class GameHooks {
 public:
  virtual ~GameHooks() = default;
  // Builds the persistent scene; false stops the run (the game logged why).
  virtual bool start(class Engine& engine) = 0;
  virtual void quit(class Engine& engine) { (void)engine; }
  // Exit status when start() fails.
  virtual int startFailureStatus() const { return 3; }
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The running engine; nullptr outside a run.
  static Engine* instance();

  const EngineOptions& options() const { return _options; }
  bool headless() const { return _options.headless; }
  World& world() { return *_world; }
  SDL_Window* window() const { return _window; }
  // Drawable size in pixels (the --size in headless runs).
  int screenWidth() const { return _width; }
  int screenHeight() const { return _height; }
  // Where the content is when no --content-dir is given: PREFIX/share/highground/content
  // beside the binary's PREFIX/bin when it exists (an installed game), else the checkout's.
  static std::string defaultContentDir();
  // Folder with the packaged content (tables, templates, graphs).
  const std::string& contentDir() const { return _contentDir; }
  std::string contentPath(const std::string& relative) const { return _contentDir + "/" + relative; }

  // Adds work to a phase; hooks of a phase run in the order added. Returns an id for removeHook.
  int addHook(Phase phase, std::function<void()> fn);
  void removeHook(int id);
  // Asks the loop to stop after the current frame (the frame is still rendered); run()
  // then returns the status (a content fault found during the run quits with 3).
  void requestQuit(int exitStatus = 0) {
    _quitRequested = true;
    if (exitStatus != 0) _exitStatus = exitStatus;
  }
  int exitStatus() const { return _exitStatus; }
  bool quitRequested() const { return _quitRequested; }
  // Called by the window code for SDL events the engine does not handle itself (input module).
  void setEventListener(std::function<void(const void* sdlEvent)> fn) { _eventListener = std::move(fn); }
  // Takes one SDL event (an SDL_Event*): quit requests and window state here, the rest to the
  // event listener. Every event of a run comes this way, polled from SDL each frame (headless
  // runs poll too, so tests can push window events exactly as the window system would).
  void handleEvent(const void* sdlEvent);

  // Window state as the window system last told it (headless runs start focused, shown).
  bool focused() const { return _focused; }
  bool minimized() const { return _minimized; }
  // Called whenever focus or minimisation changes.
  int addWindowStateListener(std::function<void(bool focused, bool minimized)> fn);
  void removeWindowStateListener(int id);

  // The window's icon: width x height RGBA pixels, top row first. Kept (windowIcon) and given
  // to the window when there is one; headless runs keep it only.
  void setWindowIcon(int width, int height, std::vector<uint8_t> rgba);
  struct Icon {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  const Icon& windowIcon() const { return _icon; }

  // Fullscreen on a window (desktop resolution) or back; headless runs keep the flag only.
  void setFullscreen(bool on);
  bool fullscreen() const { return _fullscreen; }
  // Called after Render each frame with the frame about to be shown (screenshots).
  bool wantsScreenshotThisFrame() const;
  // Writes the next rendered frame as PNG to `path` (windowed runs; headless ones ignore it).
  void requestScreenshot(std::string path) { _shotRequest = std::move(path); }

  // While held, windowed frames are neither drawn nor shown (at most kMaxHeldFrames of them):
  // the game holds the start until its loading cover exists, so the first frame on screen
  // is the cover, never a bare clear colour. A screenshot frame is always drawn.
  static constexpr int kMaxHeldFrames = 30;
  void holdPresentation(bool hold) { _holdPresent = hold; }
  bool presentationHeld() const { return _holdPresent && _heldFrames < kMaxHeldFrames; }

  // Windowed frames wait for the target frame rate only while paced; frames under a loading
  // cover run as fast as they can.
  void setPaced(bool paced) { _paced = paced; }
  bool paced() const { return _paced; }

  // What each frame cost the main thread (recording while enabled; --frame-stats enables it).
  FrameStats& frameStats() { return _frameStats; }
  const FrameStats& frameStats() const { return _frameStats; }

  // Milliseconds of real time since the process started (boot timing in the log).
  static double millisSinceStart();

  // Opens the window (unless headless), runs the game to the end; returns the exit status.
  int run(GameHooks& game);
  // One frame (exposed for tests that drive a headless engine by hand).
  void frame();
  // Sets up without a window and without running: tests use it to step frames themselves.
  bool startHeadlessForTests();

 private:
  bool openWindow();
  void pumpEvents();
  void writeScreenshot();

  EngineOptions _options;
  std::unique_ptr<World> _world;
  SDL_Window* _window = nullptr;
  Icon _icon;
  void* _glContext = nullptr;
  int _width = 0;
  int _height = 0;
  std::string _contentDir;
  struct Hook {
    int id;
    std::function<void()> fn;
  };
  std::vector<Hook> _hooks[static_cast<int>(Phase::Count)];
  int _nextHookId = 1;
  bool _quitRequested = false;
  int _exitStatus = 0;
  bool _screenshotFailed = false;
  std::string _shotRequest;  // a one-off screenshot asked for during the run
  bool _paced = true;
  bool _holdPresent = false;
  int _heldFrames = 0;
  std::function<void(const void*)> _eventListener;
  bool _focused = true;
  bool _minimized = false;
  bool _fullscreen = false;
  struct WindowListener {
    int id;
    std::function<void(bool, bool)> fn;
  };
  std::vector<WindowListener> _windowListeners;
  void setWindowState(bool focused, bool minimized);
  uint64_t _lastTicks = 0;
  FrameStats _frameStats;
};

}  // namespace engine
