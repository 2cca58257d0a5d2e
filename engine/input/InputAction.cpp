/*
 * Moves one action through its phases by polling the state Input holds for the frame, and calls
 * the callbacks for each step. update therefore has to run after the frame's events are applied.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"

namespace engine {

InputAction::InputAction(std::string name, Control control, KeyCode key) : _name(std::move(name)), _control(control), _key(key) {}

bool InputAction::parseBinding(const std::string& path, Control& control, KeyCode& key) {
  key = 0;
  if (path == "touch/primaryDelta")
    control = Control::PrimaryDelta;
  else if (path == "touch/primaryPosition")
    control = Control::PrimaryPosition;
  else if (path == "touch/primaryContact")
    control = Control::PrimaryContact;
  else if (path.rfind("key/", 0) == 0) {
    control = Control::Key;
    // "key/Escape" looks up "Escape"; a name that yields 0 makes the whole binding fail.
    key = Keys::fromName(path.substr(4));
    return key != 0;
  } else {
    return false;
  }
  return true;
}

int InputAction::add(std::vector<Entry>& list, Callback fn) {
  // One counter serves all three lists, so an id is unique across them and removeCallback can
  // search them all.
  const int id = _nextId++;
  list.push_back({id, std::move(fn)});
  return id;
}

void InputAction::removeCallback(int id) {
  for (auto* list : {&_started, &_performed, &_cancelled})
    list->erase(std::remove_if(list->begin(), list->end(), [id](const Entry& e) { return e.id == id; }), list->end());
}

void InputAction::fire(std::vector<Entry>& list) {
  InputActionContext ctx{this, _value, _startTime, Time::unscaledTime()};
  // A copy: callbacks may add or remove callbacks.
  const std::vector<Entry> calls = list;
  // A callback removed during this round still runs in it, and one added waits for the next.
  for (const auto& e : calls)
    if (e.fn) e.fn(ctx);
}

void InputAction::update() {
  bool down = false, up = false;
  Vec2 value(0.f);
  if (_control == Control::Key) {
    const bool pressed = Input::keyPressed(_key);
    const bool held = Input::keyHeld(_key);
    // Counting pressed as well lets a tap that starts and ends within one frame still fire
    // started, performed and cancelled.
    down = pressed || held;
    // A key released and pressed again in the same frame is held at the end, so the action carries
    // on.
    up = Input::keyReleased(_key) && !held;
    value = Vec2(down ? 1.f : 0.f, 0.f);
  } else {
    const Touch* p = Input::primaryTouch();
    down = p != nullptr;
    up = !p || p->ended();
    if (p) {
      if (_control == Control::PrimaryDelta)
        value = p->delta;
      else if (_control == Control::PrimaryPosition)
        value = p->position;
      else
        value = Vec2(p->ended() ? 0.f : 1.f, 0.f);
    }
  }
  if (down && _phase == Phase::Waiting) {
    _phase = Phase::Started;
    _startTime = Time::unscaledTime();
    _value = value;
    fire(_started);
    _phase = Phase::Performed;
    fire(_performed);
  } else if (_phase != Phase::Waiting && value != _value) {
    // On an ordinary key release the value drops from 1 to 0, so performed fires once more before
    // cancelled.
    _value = value;
    fire(_performed);
  }
  if (up && _phase != Phase::Waiting) {
    _value = value;
    _phase = Phase::Waiting;
    fire(_cancelled);
    // Cleared after the callbacks so they can still read the final value.
    _value = Vec2(0.f);
  }
}

void InputAction::cancel() {
  if (_phase == Phase::Waiting) return;
  // Set before firing, so a callback that calls cancel again returns at once.
  _phase = Phase::Waiting;
  fire(_cancelled);
  _value = Vec2(0.f);
}

}  // namespace engine
