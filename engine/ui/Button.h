// Button: runs its click listeners when it is clicked while active and interactable. A button
// shows its state on its whole subtree (Selectable's feedback: hover, press, a pulse on each
// click, dimmed while disabled) unless its transition is None.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Button() { setFeedback(true); }
  const char* typeName() const override { return "Button"; }

  // Adds a click listener; returns an id for removeListener.
  int addListener(std::function<void()> fn);
  void removeListener(int id);
  void removeAllListeners() { _listeners.clear(); }
  // Runs the listeners as a click would (when active and interactable); true if it did.
  bool click();

  uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(const PointerEventData& e) override;

 private:
  struct Listener {
    int id;
    std::function<void()> fn;
  };
  // Shared, so that a click runs from a copy of the list (a listener may add or remove
  // listeners, or close the screen) without copying the functions themselves.
  std::vector<std::shared_ptr<Listener>> _listeners;
  int _nextId = 1;
};

}  // namespace engine
