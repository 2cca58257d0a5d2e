/*
 * Gathers window, queued and scripted events and turns them into one picture of touches and keys
 * that changes once per frame. handleSdlEvent only queues; processFrame clears the per-frame
 * parts, takes the queue, adds the script's events and passes each one to apply, which updates
 * touches, hover and keys. Enabled action maps update last, so their callbacks see the finished
 * frame. All of it lives in the single static State behind st().
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/app/Engine.h"
#include "engine/app/ExitStatus.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/Keys.h"

namespace engine {
namespace {

// An ended touch stays in touches until the next processFrame, so one id can appear twice: once
// ended and once down. A primaryId of -1 means no primary touch. The maps are not owned here; each
// takes itself out when it is disabled or destroyed.
struct State {
  std::vector<Touch> touches;
  int primaryId = -1;
  Vec2 pointer{0.f};
  std::optional<Vec2> hover;
  std::vector<KeyCode> held, pressed, released;
  std::vector<InputEvent> queued;
  std::vector<InputEvent> frameInput;   // everything applied this frame, in order
  std::vector<InputEvent> frameEvents;  // the pointer ones
  std::optional<InputScript> script;
  std::vector<InputActionMap*> maps;
  std::vector<InputActionMap*> mapsScratch;
  // From SDL's finger id to the small touch id it was given, kept while the finger is down.
  std::map<int64_t, int> fingerIds;
  bool mouseDown = false;
};

State& st() {
  static State s = [] {
    // Room for a frame's worth of touches, keys and events (a burst of taps or a drag).
    State r;
    r.touches.reserve(16);
    for (auto* keys : {&r.held, &r.pressed, &r.released}) keys->reserve(32);
    r.queued.reserve(64);
    r.frameInput.reserve(64);
    r.frameEvents.reserve(64);
    return r;
  }();
  return s;
}

// Skips ended touches, so an id released and pressed again within one frame gets a fresh touch.
Touch* find(int id) {
  for (auto& t : st().touches)
    if (t.id == id && !t.ended()) return &t;
  return nullptr;
}

void removeKey(std::vector<KeyCode>& v, KeyCode k) { v.erase(std::remove(v.begin(), v.end(), k), v.end()); }
bool hasKey(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }

// A negative x means no position was given, so the touch ends where it was last seen. The event's
// own position is then overwritten: a cancel at (-1, -1) for a touch at (40, 60) is recorded at
// (40, 60) with the delta unchanged.
void endTouch(Touch& t, InputEvent e, TouchPhase phase) {
  State& s = st();
  if (e.position.x >= 0.f) {
    t.delta += e.position - t.position;
    t.position = e.position;
  }
  t.phase = phase;
  e.position = t.position;
  s.pointer = t.position;
  s.frameEvents.push_back(e);
}

void apply(InputEvent e) {
  State& s = st();
  switch (e.type) {
    case InputEvent::Type::Press: {
      if (find(e.pointer)) return;  // already down
      // Worked out before the new touch is added, or that touch would count itself and never
      // become primary.
      bool anyDown = false;
      for (auto& t : s.touches) anyDown |= !t.ended();
      Touch t;
      t.id = e.pointer;
      t.phase = TouchPhase::Began;
      t.position = t.startPosition = e.position;
      t.startTime = Time::unscaledTime();
      // A touch that ended this frame leaves its slot to the new one next frame.
      s.touches.push_back(t);
      // Fingers still down are not promoted when the primary lifts; the next primary is a press
      // made while nothing is down.
      if (!anyDown) s.primaryId = e.pointer;
      if (e.pointer == 0) s.hover.reset();  // the button is down: a touch, not a hover
      s.pointer = e.position;
      s.frameEvents.push_back(e);
      break;
    }
    case InputEvent::Type::Move: {
      Touch* t = find(e.pointer);
      if (!t && e.pointer == 0) {  // the mouse moving with no button down: it hovers
        if (e.position.x < 0.f || e.position.y < 0.f) {
          s.hover.reset();  // it left the window
          return;
        }
        s.hover = e.position;
      }
      // Comes before the return below because a hovering mouse moves the pointer too, although it
      // adds no pointer event.
      if (e.pointer == 0 || e.pointer == s.primaryId) s.pointer = e.position;
      if (!t) return;
      // Deltas add up over the frame: moves from x 10 to 15 and then to 12 give 5 - 3 = 2.
      t->delta += e.position - t->position;
      t->position = e.position;
      s.frameEvents.push_back(e);
      break;
    }
    case InputEvent::Type::Release:
    case InputEvent::Type::Cancel: {
      const TouchPhase phase = e.type == InputEvent::Type::Release ? TouchPhase::Ended : TouchPhase::Canceled;
      if (e.pointer < 0) {  // every touch (the window lost focus)
        s.hover.reset();
        // Each open touch gets an event with its own id, so readers of pointerEvents never have to
        // handle the -1 that stands for all.
        for (auto& t : s.touches)
          if (!t.ended()) endTouch(t, InputEvent{e.type, t.id, Vec2(-1.f), 0}, phase);
        return;
      }
      // A release for an id that is not down is ignored. After a cancel the mouse hovers nothing
      // until it moves again.
      if (Touch* t = find(e.pointer)) {
        endTouch(*t, e, phase);
        // The mouse stays where its button went up: it hovers there again.
        if (e.pointer == 0 && phase == TouchPhase::Ended) s.hover = t->position;
      }
      break;
    }
    case InputEvent::Type::KeyDown:
      if (hasKey(s.held, e.key)) return;
      s.held.push_back(e.key);
      // Down, up and down again in one frame passes the held check twice; this check keeps the key
      // listed once. A quick tap ends the frame in both pressed and released but not in held.
      if (!hasKey(s.pressed, e.key)) s.pressed.push_back(e.key);
      break;
    case InputEvent::Type::KeyUp:
      if (!hasKey(s.held, e.key)) return;
      removeKey(s.held, e.key);
      if (!hasKey(s.released, e.key)) s.released.push_back(e.key);
      break;
  }
}

}  // namespace

bool Input::install(Engine& engine) {
  // Has to come before setScript, since reset also drops the script.
  reset();
  const std::string& path = engine.options().inputScript;
  if (!path.empty()) {
    std::string error;
    auto script = InputScript::load(path, error);
    // Thrown before the listener and hook are registered, so a bad script leaves neither behind.
    if (!script) throw UsageError(error);
    Log::info("Input", "replaying ", script->entries().size(), " input events from ", path);
    setScript(std::move(script));
  }
  Engine* e = &engine;
  engine.setEventListener([e](const void* ev) { Input::handleSdlEvent(ev, e); });
  engine.addHook(Phase::Input, [e] {
    Input::processFrame(Time::frameCount(), static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight()));
    // F11 comes through the same key path as every other key, so scripts and tests reach it.
    static const KeyCode kFullscreen = Keys::fromName("F11");
    // Must follow processFrame, which fills the pressed list. A key stays in that list for one
    // frame, so holding F11 toggles once.
    if (Input::keyPressed(kFullscreen)) e->setFullscreen(!e->fullscreen());
  });
  return true;
}

int Input::touchCount() { return static_cast<int>(st().touches.size()); }
// Throws std::out_of_range for a bad index; a negative one becomes a huge size_t and fails the
// same way.
const Touch& Input::touch(int index) { return st().touches.at(static_cast<size_t>(index)); }

const Touch* Input::findTouch(int id) {
  if (const Touch* t = find(id)) return t;  // a touch that is down before one that just ended
  for (auto& t : st().touches)
    if (t.id == id) return &t;
  return nullptr;
}

const std::optional<Vec2>& Input::hoverPosition() { return st().hover; }
// Still returns the touch in the frame it ends, which is how InputAction sees the release.
const Touch* Input::primaryTouch() { return st().primaryId >= 0 ? findTouch(st().primaryId) : nullptr; }
Vec2 Input::pointerPosition() { return st().pointer; }
bool Input::keyHeld(KeyCode key) { return hasKey(st().held, key); }
bool Input::keyPressed(KeyCode key) { return hasKey(st().pressed, key); }
bool Input::keyReleased(KeyCode key) { return hasKey(st().released, key); }
const std::vector<InputEvent>& Input::pointerEvents() { return st().frameEvents; }

// An event queued from an action callback waits for the next frame, because this frame's queue has
// already been taken.
void Input::queue(const InputEvent& event) { st().queued.push_back(event); }

void Input::handleSdlEvent(const void* sdlEvent, const Engine* engine) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  const float drawW = engine ? static_cast<float>(engine->screenWidth()) : 1.f;
  const float drawH = engine ? static_cast<float>(engine->screenHeight()) : 1.f;
  // Window coordinates (top-left origin) to drawable pixels from the bottom-left (the
  // sizes differ on high-density displays).
  auto windowToPixels = [&](int x, int y) {
    Vec2 p(static_cast<float>(x), static_cast<float>(y));
    if (engine && engine->window()) {
      int w = 0, h = 0;
      SDL_GetWindowSize(engine->window(), &w, &h);
      // With an 800 x 600 window and a 1600 x 1200 drawable, a click at (100, 50) scales to (200,
      // 100), and the flip below gives y = 1200 - 100 = 1100. The flip uses the drawable height,
      // so scaling goes first.
      if (w > 0 && h > 0) p *= Vec2(drawW / static_cast<float>(w), drawH / static_cast<float>(h));
    }
    p.y = drawH - p.y;
    return p;
  };
  State& s = st();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a mouse, marked with this id. Letting it through would
      // make one finger both touch 0 and a touch of its own.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      s.mouseDown = true;
      queue(InputEvent::press(0, windowToPixels(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      queue(InputEvent::move(0, windowToPixels(e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      s.mouseDown = false;
      queue(InputEvent::release(0, windowToPixels(e.button.x, e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t key = static_cast<int64_t>(e.tfinger.fingerId);
      // SDL gives finger positions as fractions from the top-left, so (0.25, 0.25) on a 1600 x
      // 1200 drawable becomes (400, 900).
      const Vec2 p(e.tfinger.x * drawW, (1.f - e.tfinger.y) * drawH);
      if (e.type == SDL_FINGERDOWN) {
        // The lowest free finger id, so ids stay small.
        int id = 1;
        // The map is ordered by SDL's key, not by id, so each new candidate is checked against the
        // whole map. With 1 and 3 taken, 1 fails, 2 is free and the loop stops.
        for (bool taken = true; taken;) {
          taken = false;
          for (auto& [k, v] : s.fingerIds)
            if (v == id) {
              taken = true;
              ++id;
              break;
            }
        }
        s.fingerIds[key] = id;
        queue(InputEvent::press(id, p));
      } else {
        auto it = s.fingerIds.find(key);
        // A finger with no entry is ignored, such as one still down after a focus loss cleared the
        // map.
        if (it == s.fingerIds.end()) break;
        if (e.type == SDL_FINGERMOTION) {
          queue(InputEvent::move(it->second, p));
        } else {
          // The id is free again after the erase; a new finger may take it at once, as this
          // release is queued ahead of its press.
          queue(InputEvent::release(it->second, p));
          s.fingerIds.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) queue(InputEvent::keyDown(static_cast<KeyCode>(e.key.keysym.sym)));
      break;
    case SDL_KEYUP: queue(InputEvent::keyUp(static_cast<KeyCode>(e.key.keysym.sym))); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) queue(InputEvent::move(0, Vec2(-1.f)));  // hovers nothing
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        queue(InputEvent::cancel(-1, Vec2(-1.f)));
        s.fingerIds.clear();
        s.mouseDown = false;
      }
      break;
    default: break;
  }
}

void Input::setScript(std::optional<InputScript> script) { st().script = std::move(script); }

void Input::processFrame(int64_t frame, float width, float height) {
  State& s = st();
  // Last frame's releases leave; held touches start the frame still with no movement.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [](const Touch& t) { return t.ended(); }), s.touches.end());
  // The id outlives the release by the rest of that frame and is dropped here, at the start of the
  // next.
  if (s.primaryId >= 0 && !find(s.primaryId)) s.primaryId = -1;
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = Vec2(0.f);
  }
  s.pressed.clear();
  s.released.clear();
  s.frameEvents.clear();
  s.frameInput.clear();
  // The list was just cleared, so the swap leaves the queue empty and both buffers keep their
  // capacity.
  s.frameInput.swap(s.queued);
  if (s.script) {
    s.script->eventsForFrame(frame, width, height, s.frameInput);
    // Said once, when the last event went in: runs that wait on a script (tests, demos) need
    // not guess how long it takes.
    if (frame >= s.script->lastFrame()) {
      Log::info("Input", "input script done at frame ", frame);
      s.script.reset();
    }
  }
  for (const InputEvent& e : s.frameInput) apply(e);
  // Judged on the frame's total, so a touch that moves away and back stays Stationary. Began,
  // Ended and Canceled are left as they are.
  for (auto& t : s.touches) {
    if (t.phase == TouchPhase::Stationary && (t.delta.x != 0.f || t.delta.y != 0.f)) t.phase = TouchPhase::Moved;
  }
  // Callbacks may enable or disable maps: walk a copy.
  s.mapsScratch = s.maps;
  // A callback may have disabled or destroyed a later map, so the copied pointer is only compared
  // with the live list until it is found there.
  for (InputActionMap* m : s.mapsScratch)
    if (std::find(s.maps.begin(), s.maps.end(), m) != s.maps.end()) m->update();
}

// Leaves the enabled maps registered: each keeps its own enabled flag, and dropping them here
// would leave maps that think they are enabled but never update.
void Input::reset() {
  State& s = st();
  s.touches.clear();
  s.primaryId = -1;
  s.pointer = Vec2(0.f);
  s.hover.reset();
  s.held.clear();
  s.pressed.clear();
  s.released.clear();
  s.queued.clear();
  s.frameInput.clear();
  s.frameEvents.clear();
  s.script.reset();
  s.fingerIds.clear();
  s.mouseDown = false;
}

// Maps update in the order they were enabled; adding one twice has no effect.
void Input::addEnabledMap(InputActionMap* map) {
  auto& m = st().maps;
  if (std::find(m.begin(), m.end(), map) == m.end()) m.push_back(map);
}

void Input::removeEnabledMap(InputActionMap* map) {
  auto& m = st().maps;
  m.erase(std::remove(m.begin(), m.end(), map), m.end());
}

}  // namespace engine
