#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

int Button::addListener(std::function<void()> fn) {
  const int id = _nextId++;
  _listeners.push_back({id, std::move(fn)});
  return id;
}

void Button::removeListener(int id) {
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](const Listener& l) { return l.id == id; }), _listeners.end());
}

bool Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  pulse();
  // A copy: a listener may add or remove listeners, or close the screen.
  const std::vector<Listener> calls = _listeners;
  for (const auto& l : calls)
    if (l.fn) l.fn();
  return true;
}

void Button::onPointerClick(const PointerEventData&) { click(); }

}  // namespace engine
