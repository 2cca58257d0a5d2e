#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

int Button::addListener(std::function<void()> fn) {
  const int id = _nextId++;
  _listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(fn)}));
  return id;
}

void Button::removeListener(int id) {
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](const auto& l) { return l->id == id; }), _listeners.end());
}

bool Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  pulse();
  // The listeners of this click, held while they run: a listener may add or remove
  // listeners, or close the screen. Each nesting level keeps its own list's room, so a click
  // in a battle allocates nothing.
  static std::vector<std::shared_ptr<Listener>> kept[4];
  static int depth = 0;
  std::vector<std::shared_ptr<Listener>> own;
  std::vector<std::shared_ptr<Listener>>& calls = depth < 4 ? kept[depth] : own;
  if (calls.capacity() < 16) calls.reserve(16);
  calls.assign(_listeners.begin(), _listeners.end());
  ++depth;
  struct Leave {
    std::vector<std::shared_ptr<Listener>>& calls;
    ~Leave() {
      calls.clear();  // lets go of listeners removed meanwhile
      --depth;
    }
  } leave{calls};
  for (const auto& l : calls)
    if (l->fn) l->fn();
  return true;
}

void Button::onPointerClick(const PointerEventData&) { click(); }

}  // namespace engine
