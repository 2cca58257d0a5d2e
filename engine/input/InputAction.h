// InputAction: one named action of an action map, bound to a touch or key control.
// Callbacks follow the action's phases: started when the control is pressed, performed when
// it is pressed and whenever its value changes while held, cancelled when it is released.
// Bindings:
//   "touch/primaryDelta"     2-vector: the primary touch's movement this frame, in pixels
//   "touch/primaryPosition"  2-vector: the primary touch's position, in pixels
//   "touch/primaryContact"   button: the primary touch is down
//   "key/NAME"               button: a keyboard key by name ("key/T", "key/Escape")
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputAction;

struct InputActionContext {
  const InputAction* action = nullptr;
  Vec2 value{0.f};         // the control's value (1, 0 for buttons)
  double startTime = 0.0;  // unscaled seconds when the action started
  double time = 0.0;       // unscaled seconds now
};

class InputAction {
 public:
  enum class Control : int { PrimaryDelta, PrimaryPosition, PrimaryContact, Key };
  enum class Phase : int { Waiting, Started, Performed };
  using Callback = std::function<void(const InputActionContext&)>;

  InputAction(std::string name, Control control, KeyCode key = 0);
  // Parses a binding path (list above); false for an unknown one.
  static bool parseBinding(const std::string& path, Control& control, KeyCode& key);

  const std::string& name() const { return _name; }
  Control control() const { return _control; }
  Phase phase() const { return _phase; }
  // The control's current value (the delta, position, or 1/0 for buttons).
  Vec2 readValue() const { return _value; }
  bool isPressed() const { return _phase != Phase::Waiting; }

  // Adds a callback; returns an id for removeCallback.
  int onStarted(Callback fn) { return add(_started, std::move(fn)); }
  int onPerformed(Callback fn) { return add(_performed, std::move(fn)); }
  int onCancelled(Callback fn) { return add(_cancelled, std::move(fn)); }
  void removeCallback(int id);

  // Reads the controls of this frame and fires callbacks (called by the enabled map).
  void update();
  // Drops to Waiting, cancelling a pressed action (map disabled).
  void cancel();

 private:
  struct Entry {
    int id;
    Callback fn;
  };
  int add(std::vector<Entry>& list, Callback fn);
  void fire(std::vector<Entry>& list);

  std::string _name;
  Control _control;
  KeyCode _key;
  Phase _phase = Phase::Waiting;
  Vec2 _value{0.f};
  double _startTime = 0.0;
  std::vector<Entry> _started, _performed, _cancelled;
  int _nextId = 1;
};

}  // namespace engine
