// Input: the frame's touches and keys. The mouse's left button stands in for one finger
// (touch id 0); real fingers are touches too (ids from 1). Each frame, in the Input phase,
// the events gathered since the last frame (from the window, from the input script and
// from tests) are applied in order: touches get their phase and per-frame delta, keys their
// held / pressed / released state, enabled input actions fire their callbacks, and the
// ordered pointer events are kept for the UI, whose Input-phase hook runs after this one.
//
// Positions are drawable pixels, origin at the bottom-left corner, y up.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;
class InputActionMap;

class Input {
 public:
  // Registers the Input-phase hook and the window's event listener, and loads
  // EngineOptions::inputScript when given. A script that cannot be read or has a bad line
  // throws UsageError ("FILE:LINE: problem"): the run ends with status 2.
  static bool install(Engine& engine);

  // --- touches
  // Touches of this frame, those released this frame included.
  static int touchCount();
  static const Touch& touch(int index);
  static const Touch* findTouch(int id);
  // The primary touch: the first one pressed while no other was down; none when it is up.
  static const Touch* primaryTouch();
  // Last known pointer position (mouse or primary finger).
  static Vec2 pointerPosition();
  // Where the mouse rests over the window with no button down (what it hovers); none while
  // its button is down, before it first moves, after it left the window or the window lost
  // focus. A script's "move" with nothing pressed moves it too.
  static const std::optional<Vec2>& hoverPosition();

  // --- keys
  static bool keyHeld(KeyCode key);
  static bool keyPressed(KeyCode key);   // went down this frame
  static bool keyReleased(KeyCode key);  // went up this frame

  // Pointer events of this frame in order (press, move, release, cancel).
  static const std::vector<InputEvent>& pointerEvents();

  // --- feeding
  // Queues an event for the next processFrame (tests, the window, the script).
  static void queue(const InputEvent& event);
  // Translates one SDL event (an SDL_Event*) into queued events; `engine` maps window
  // coordinates to drawable pixels (none: a 1 x 1 drawable, for fingers' fractions).
  static void handleSdlEvent(const void* sdlEvent, const Engine* engine);
  // Uses a script for the coming frames (replaces any earlier one).
  static void setScript(std::optional<InputScript> script);
  // Applies the queued and scripted events of frame `frame` for a width x height window.
  static void processFrame(int64_t frame, float width, float height);

  // Forgets all state (tests).
  static void reset();

 private:
  friend class InputActionMap;
  static void addEnabledMap(InputActionMap* map);
  static void removeEnabledMap(InputActionMap* map);
};

}  // namespace engine
