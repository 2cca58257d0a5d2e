// InputActionMap: a named group of actions that are enabled and disabled together. Only
// enabled maps read the controls and fire callbacks, once per frame in the Input phase.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : _name(std::move(name)) {}
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;
  ~InputActionMap();

  const std::string& name() const { return _name; }
  InputAction& add(std::unique_ptr<InputAction> action);
  // The action with this name; nullptr when absent.
  InputAction* find(const std::string& name) const;
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }

  void enable();
  // Disabling cancels every pressed action (their cancelled callbacks run).
  void disable();
  bool enabled() const { return _enabled; }
  void update();

 private:
  std::string _name;
  std::vector<std::unique_ptr<InputAction>> _actions;
  bool _enabled = false;
};

}  // namespace engine
