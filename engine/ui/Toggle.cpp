/*
 * Both setters and the click handler end in one private step that stores the state, updates the
 * mark's alpha and then calls the listeners if asked. Setting the state it already has does
 * nothing.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::set(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  updateMark();
  if (!notify) return;
  // Iterates a copy, so a listener may add or remove listeners during the calls; changes count
  // from the next notification.
  const std::vector<Listener> calls = _listeners;
  for (const auto& l : calls)
    if (l.fn) l.fn(_isOn);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::setMark(Graphic* g) {
  _mark = g;
  updateMark();
}

void Toggle::updateMark() {
  if (!_mark) return;
  Vec4 t = _mark->tint();
  t.w = _isOn ? 1.f : 0.f;
  _mark->setTint(t);
}

int Toggle::addListener(std::function<void(bool)> fn) {
  const int id = _nextId++;
  _listeners.push_back({id, std::move(fn)});
  return id;
}

void Toggle::removeListener(int id) {
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](const Listener& l) { return l.id == id; }), _listeners.end());
}

void Toggle::onPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!_isOn);
}

}  // namespace engine
