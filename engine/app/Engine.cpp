/*
 * Carries a run from SDL start-up to its exit status. run() opens a window, or only SDL's event
 * queue when headless, lets the game start, and then calls frame() until _quitRequested is set.
 * Closing the window, a signal, the frame limit and a caught exception all go through requestQuit,
 * and _exitStatus decides whether the world still gets applicationQuit. frame() derives the time
 * step, polls events, runs the hook lists phase by phase and closes one FrameStats sample. The
 * drawable size reaches _width and _height through handleEvent, and screenshots are sized from
 * them.
 */
#include "engine/app/Engine.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/AllocationTrace.h"
#include "engine/app/ExitStatus.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"

namespace engine {
namespace {
// Set by the Engine constructor and cleared by the destructor of the same object; the pointer owns
// nothing.
Engine* g_engine = nullptr;
// Taken when the program's statics are set up, before main: as close to the start as we get.
const auto g_processStart = std::chrono::steady_clock::now();
// Belongs to the process, not to an engine, so the boot time is logged once even if several
// engines run.
bool g_firstFrameShown = false;
// SIGINT and SIGTERM end the run at the end of the frame, saving as a normal quit does.
volatile std::sig_atomic_t g_stopSignal = 0;
// Only stores the number: little else is allowed in a signal handler. frame() reads it after
// polling events and turns it into requestQuit.
extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }
// Also the first step of a windowed run, which has no earlier tick count to measure from.
constexpr float kHeadlessStep = 1.f / 60.f;
}  // namespace

Engine* Engine::instance() { return g_engine; }

std::string Engine::defaultContentDir() {
  // An installed game keeps its content in PREFIX/share/highground/content beside PREFIX/bin;
  // a binary run from the build tree uses the checkout's content/.
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path dir = std::filesystem::path(base) / HIGHGROUND_CONTENT_FROM_BINARY;
    // SDL_GetBasePath hands over a buffer the caller must release; the path above already holds
    // its own copy.
    SDL_free(base);
    std::error_code ec;
    // The error_code overloads report failure without throwing, so an unreadable folder simply
    // leads to the compiled-in directory below.
    if (std::filesystem::is_directory(dir, ec)) {
      const std::filesystem::path clean = std::filesystem::weakly_canonical(dir, ec);
      // When the path cannot be resolved, the folder is still known to exist, so its unresolved
      // spelling is returned.
      return ec ? dir.string() : clean.string();
    }
  }
  return HIGHGROUND_CONTENT_DIR;
}

double Engine::millisSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
  // Set before the world is built, so code reached from World's constructor can already call
  // instance(); world() has nothing to return until make_unique finishes.
  g_engine = this;
  Log::setLevel(_options.logLevel);
  Random::seed(_options.seed);
  Time::reset();
  _contentDir = _options.contentDir.empty() ? defaultContentDir() : _options.contentDir;
  Log::debug("App", "content from ", _contentDir);
  _width = _options.width;
  _height = _options.height;
  if (_options.headless) {
    // Never open a sound device in headless runs.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // The final 1 replaces any value the caller's environment had. Both variables are read when
    // audio starts, so they have to be set before that.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  _world = std::make_unique<World>();
  // Registered here, the animators update ahead of any animation hook the game adds later, and
  // such hooks see this frame's poses.
  addHook(Phase::Animation, [] { Animator::updateAll(); });
}

Engine::~Engine() {
  // The world goes first, while the GL context, SDL and instance() are still available to
  // destructors of its contents. Hooks and listeners are members and die after this body, so
  // whatever they capture is released once the context is gone.
  _world.reset();
  if (_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
  if (g_engine == this) g_engine = nullptr;
}

int Engine::addHook(Phase phase, std::function<void()> fn) {
  // Hooks and window listeners draw ids from one counter: if a hook gets 7, a listener added next
  // gets 8. An id therefore never matches an entry of the other kind.
  const int id = _nextHookId++;
  _hooks[static_cast<int>(phase)].push_back({id, std::move(fn)});
  return id;
}

void Engine::removeHook(int id) {
  // The id does not tell its phase, so every list is searched; an unknown id changes nothing.
  for (auto& list : _hooks) list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }), list.end());
}

// Each failure returns with whatever was already created left in the members; the destructor
// releases it.
bool Engine::openWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::error("App", "no display found (", SDL_GetError(), "); run 'xvfb-run ./play' or 'highground --headless'");
    return false;
  }
  // SDL applies these attributes when the window and context are created, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow("Highground", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width, _options.height, flags);
  if (!_window) {
    Log::error("App", "cannot open a window: ", SDL_GetError());
    return false;
  }
  _glContext = SDL_GL_CreateContext(_window);
  if (!_glContext) {
    Log::error("App", "cannot create an OpenGL 3.3 core context: ", SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // pacing is ours (target frame rate)
  // With high-DPI windows the drawable can exceed the requested size: 1280x720 at a scale of 2
  // gives 2560x1440 pixels. From here on _width and _height hold pixels.
  SDL_GL_GetDrawableSize(_window, &_width, &_height);
  Log::info("App", "window ", _width, "x", _height, ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Engine::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(&e);
}

void Engine::handleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_QUIT: requestQuit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (_window) SDL_GL_GetDrawableSize(_window, &_width, &_height);
          break;
        // SDL reports focus and minimisation separately, so each case passes the other flag's
        // current value through unchanged.
        case SDL_WINDOWEVENT_FOCUS_LOST: setWindowState(false, _minimized); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setWindowState(true, _minimized); break;
        case SDL_WINDOWEVENT_MINIMIZED: setWindowState(_focused, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setWindowState(_focused, false); break;
        default: break;
      }
      break;
    default: break;
  }
  // The listener receives every event, including those handled above. The pointer is only good
  // during the call, as pumpEvents reuses one local event.
  if (_eventListener) _eventListener(&e);
}

void Engine::setWindowState(bool focused, bool minimized) {
  // Repeated events with no change stop here, so listeners hear real changes only. The fields are
  // stored before the calls, so a listener that asks focused() or minimized() gets the new state.
  if (focused == _focused && minimized == _minimized) return;
  _focused = focused;
  _minimized = minimized;
  Log::debug("App", "window ", focused ? "focused" : "not focused", minimized ? ", minimised" : "");
  for (size_t i = 0; i < _windowListeners.size(); ++i) _windowListeners[i].fn(focused, minimized);
}

int Engine::addWindowStateListener(std::function<void(bool, bool)> fn) {
  const int id = _nextHookId++;
  _windowListeners.push_back({id, std::move(fn)});
  return id;
}

void Engine::removeWindowStateListener(int id) {
  std::erase_if(_windowListeners, [id](const WindowListener& l) { return l.id == id; });
}

void Engine::setWindowIcon(int width, int height, std::vector<uint8_t> rgba) {
  // Four bytes per pixel are required: 32x32 needs exactly 4096. The cast widens the product to
  // size_t before it can overflow int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::warn("App", "a window icon of ", width, "x", height, " with ", rgba.size(), " bytes is not RGBA; ignored");
    return;
  }
  _icon = Icon{width, height, std::move(rgba)};
  if (!_window) return;
  // The surface borrows the pixels of _icon rather than copying them, so _icon.rgba must stay
  // unchanged until SDL_FreeSurface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(_icon.rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::warn("App", "cannot make the window icon: ", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(_window, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
}

void Engine::setFullscreen(bool on) {
  _fullscreen = on;
  // The size is not updated here; the size event that follows brings the new drawable size in
  // through handleEvent.
  if (_window) SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Log::info("App", on ? "fullscreen" : "windowed");
}

bool Engine::wantsScreenshotThisFrame() const {
  if (!_window) return false;
  if (!_shotRequest.empty()) return true;
  if (_options.screenshot.empty()) return false;
  // The same frame test ends frame(), so with --frames 10 the picture is taken in the frame whose
  // count reaches 10, the one that then requests the quit.
  return _quitRequested || (_options.frames >= 0 && Time::frameCount() >= _options.frames);
}

void Engine::writeScreenshot() {
  const bool asked = !_shotRequest.empty();
  const std::string path = asked ? std::move(_shotRequest) : _options.screenshot;
  // A moved-from string has no guaranteed content. Clearing it makes wantsScreenshotThisFrame()
  // see the request as served and lets the repeat at the end take the other path.
  _shotRequest.clear();
  std::vector<unsigned char> pixels(static_cast<size_t>(_width) * _height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The back buffer holds the finished frame only until the swap, so frame() calls this before
  // SDL_GL_SwapWindow.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL returns the bottom row first, while PNG stores the top row first.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), _width, _height, 4, pixels.data(), _width * 4)) {
    // Still a clean quit (the game saves), but the run did not do what it was asked.
    Log::error("App", "cannot write screenshot ", path);
    _screenshotFailed = true;
  } else
    Log::info("App", "screenshot written to ", path);
  // A one-off shot on the quitting frame still leaves the quit's own screenshot to write.
  if (asked && !_options.screenshot.empty() && wantsScreenshotThisFrame()) writeScreenshot();
}

void Engine::frame() {
  if (!_options.allocTrace.empty()) {
    AllocationTrace::setFrame(static_cast<uint64_t>(Time::frameCount()));
    AllocationTrace::setRecording(true);
  }
  _frameStats.beginFrame();
  float dt = kHeadlessStep;
  if (!_options.headless && !_options.fixedStep) {
    const uint64_t now = SDL_GetPerformanceCounter();
    // Measured from the start of the previous frame, so the step includes that frame's pacing
    // delay.
    dt = _lastTicks ? static_cast<float>(static_cast<double>(now - _lastTicks) / SDL_GetPerformanceFrequency()) : kHeadlessStep;
    _lastTicks = now;
  }
  Time::beginFrame(dt);
  // An engine stepped by hand after startHeadlessForTests() may never have started SDL; polling is
  // skipped then.
  if (SDL_WasInit(SDL_INIT_EVENTS)) pumpEvents();
  if (g_stopSignal) requestQuit();
  auto run = [this](Phase p) {
    auto& list = _hooks[static_cast<int>(p)];
    for (size_t i = 0; i < list.size(); ++i) list[i].fn();
  };
  // Each mark charges the time since the previous mark to its phase, so world updates count
  // towards Update or LateUpdate, whichever mark follows them.
  auto mark = [this](Phase p) { _frameStats.endPhase(static_cast<int>(p)); };
  run(Phase::Input);
  mark(Phase::Input);
  run(Phase::Physics);
  mark(Phase::Physics);
  _world->update();
  run(Phase::Update);
  mark(Phase::Update);
  run(Phase::Navigation);
  mark(Phase::Navigation);
  run(Phase::Animation);
  mark(Phase::Animation);
  run(Phase::Tween);
  mark(Phase::Tween);
  _world->lateUpdate();
  run(Phase::LateUpdate);
  mark(Phase::LateUpdate);
  run(Phase::Sync);
  mark(Phase::Sync);
  // Minimised frames still simulate; only the Render hooks are skipped. The 50 ms wait falls
  // before the Render mark and so counts as render time.
  if (_window && _minimized && !wantsScreenshotThisFrame()) {
    // Nothing is seen while minimised: skip drawing and give the processor back.
    SDL_Delay(50);
  } else if (_window && presentationHeld() && !wantsScreenshotThisFrame()) {
    // The count is not reset when a hold ends, so the 30 frames are shared by all holds of a run.
    // Minimised frames take the branch above and use none of them.
    ++_heldFrames;
  } else if (_window) {
    run(Phase::Render);
    if (wantsScreenshotThisFrame()) writeScreenshot();
    SDL_GL_SwapWindow(_window);
    if (!g_firstFrameShown) {
      g_firstFrameShown = true;
      Log::info("Boot", "first frame shown after ", static_cast<int>(millisSinceStart()), " ms (frame ", Time::frameCount(), ")");
    }
  } else {
    run(Phase::Render);
  }
  mark(Phase::Render);
  run(Phase::EndFrame);
  _world->endFrame();
  mark(Phase::EndFrame);
  _frameStats.endFrame();
  AllocationTrace::setRecording(false);
  if (_options.frames >= 0 && Time::frameCount() >= _options.frames) requestQuit();
}

bool Engine::startHeadlessForTests() {
  _options.headless = true;
  return true;
}

int Engine::run(GameHooks& game) {
  // Order matters below: the signal hint must precede SDL's start, and the window must exist
  // before the game starts.
  Log::debug("Boot", "run at ", static_cast<int>(millisSinceStart()), " ms");
  // Our own handlers, windowed and headless alike (SDL's would only queue an event).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  g_stopSignal = 0;
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  _fullscreen = _options.fullscreen;
  if (!_options.headless) {
    if (!openWindow()) return 1;
    Log::debug("Boot", "window open at ", static_cast<int>(millisSinceStart()), " ms");
  } else {
    SDL_Init(SDL_INIT_EVENTS);
    pumpEvents();  // the event queue sets itself up on its first use: not inside a frame
  }
  if (_screenshotFailed && _exitStatus == 0) _exitStatus = ExitStatus::Runtime;
  if (!_options.frameStats.empty()) {
    // Find out now, not after a long run, that the file cannot be written.
    if (!std::ofstream(_options.frameStats, std::ios::app)) {
      Log::error("App", "cannot write frame statistics to ", _options.frameStats);
      return ExitStatus::Usage;
    }
    // Reserving up front keeps the sample list from allocating inside measured frames; --frames
    // 600 reserves 601 samples.
    _frameStats.enable(_options.frames >= 0 ? static_cast<size_t>(_options.frames) + 1 : 36000);
  }
  if (!_options.allocTrace.empty()) AllocationTrace::arm();
  try {
    if (!game.start(*this)) return game.startFailureStatus();
  } catch (...) {
    return statusOfCaughtException("during start-up");
  }
  while (!_quitRequested) {
    const uint64_t begin = SDL_GetPerformanceCounter();
    try {
      frame();
    } catch (...) {
      // The frame is abandoned where it threw; the run ends without saving over good data.
      requestQuit(statusOfCaughtException(concat("in frame ", Time::frameCount()).c_str()));
      break;
    }
    if (!_options.headless && _paced && Time::targetFrameRate() > 0 && !_quitRequested) {
      // At 60 frames per second the budget is 16.67 ms; a frame that took 10 ms waits 6, as the
      // fraction of a millisecond is cut off.
      const double budget = 1.0 / Time::targetFrameRate();
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / SDL_GetPerformanceFrequency();
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  // A run stopped by a fault does not save over good data.
  try {
    // A throw here skips game.quit as well, since both share one try block.
    if (_exitStatus == 0) _world->applicationQuit();
    game.quit(*this);
  } catch (...) {
    const int status = statusOfCaughtException("while quitting");
    // The first fault keeps its status; later ones are logged without replacing it.
    if (_exitStatus == 0) _exitStatus = status;
  }
  if (_screenshotFailed && _exitStatus == 0) _exitStatus = ExitStatus::Runtime;
  if (!_options.frameStats.empty()) {
    Log::info("App", "frame stats: ", _frameStats.summarize().line());
    if (!_frameStats.write(_options.frameStats) && _exitStatus == 0) _exitStatus = ExitStatus::Runtime;
  }
  // The status is tested last, so the trace is written even after a failed run.
  if (!_options.allocTrace.empty() && !AllocationTrace::write(_options.allocTrace) && _exitStatus == 0) _exitStatus = ExitStatus::Runtime;
  return _exitStatus;
}

}  // namespace engine
