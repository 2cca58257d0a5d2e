/*
 * Owns a group of actions and registers itself with Input while enabled, which is what gets them
 * updated each frame.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/Input.h"

namespace engine {

InputActionMap::~InputActionMap() {
  if (_enabled) Input::removeEnabledMap(this);
}

InputAction& InputActionMap::add(std::unique_ptr<InputAction> action) {
  _actions.push_back(std::move(action));
  // Stays valid as more actions are added, since the vector holds pointers.
  return *_actions.back();
}

InputAction* InputActionMap::find(const std::string& name) const {
  for (auto& a : _actions)
    if (a->name() == name) return a.get();
  return nullptr;
}

void InputActionMap::enable() {
  if (_enabled) return;
  _enabled = true;
  Input::addEnabledMap(this);
}

void InputActionMap::disable() {
  if (!_enabled) return;
  // Cleared before the cancels so a callback that disables the map again returns early.
  _enabled = false;
  Input::removeEnabledMap(this);
  for (auto& a : _actions) a->cancel();
}

void InputActionMap::update() {
  // The live size and flag are checked each round because callbacks may add actions or disable the
  // map.
  for (size_t i = 0; i < _actions.size() && _enabled; ++i) _actions[i]->update();
}

}  // namespace engine
