/*
 * Keeps a value within a range and maps it to and from positions on screen. Presses and drags
 * become a 0..1 fraction along the slider's area; in the other direction updateVisuals writes the
 * normalized value into the anchors of the fill and handle. The setters go through set, which
 * clamps, stores, redraws and then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider::~Slider() { Tweens::killTarget(this); }

float Slider::clampValue(float v) const {
  // The range may run backwards (min 10, max 0), but std::clamp needs its bounds in order.
  const float lo = std::min(_min, _max), hi = std::max(_min, _max);
  v = std::clamp(v, lo, hi);
  if (_wholeNumbers) v = std::round(v);
  return v;
}

void Slider::set(float v, bool notify) {
  v = clampValue(v);
  // An unchanged value notifies nobody, which also ends the recursion when a listener sets the
  // same value again.
  if (v == _value) return;
  _value = v;
  updateVisuals();
  if (!notify) return;
  // Iterates over a copy, because a listener may add or remove listeners while it runs. One
  // removed during the round is still called this time.
  const std::vector<Listener> calls = _listeners;
  for (const auto& l : calls)
    if (l.fn) l.fn(_value);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  if (_max == _min) return 0.f;
  // Works for backwards ranges too: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return std::clamp((_value - _min) / (_max - _min), 0.f, 1.f);
}

void Slider::setRange(float min, float max) {
  _min = min;
  _max = max;
  set(_value, true);
  // Needed even when set returned early: a value of 5 stays 5 when 0..10 becomes 0..20, but its
  // fraction drops from 0.5 to 0.25.
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  _wholeNumbers = on;
  set(_value, true);
}

void Slider::setDirection(Direction d) {
  _direction = d;
  updateVisuals();
}

int Slider::addListener(std::function<void(float)> fn) {
  const int id = _nextId++;
  _listeners.push_back({id, std::move(fn)});
  return id;
}

void Slider::removeListener(int id) {
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](const Listener& l) { return l.id == id; }), _listeners.end());
}

void Slider::updateVisuals() {
  const float n = normalizedValue();
  const bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (_fill) {
    Vec2 amin = _fill->anchorMin(), amax = _fill->anchorMax();
    // Only the slider's axis is changed. At n = 0.3 a reversed fill spans 0.7 to 1 and its handle
    // sits at 0.7.
    if (reversed) {
      amin[axis] = 1.f - n;
      amax[axis] = 1.f;
    } else {
      amin[axis] = 0.f;
      amax[axis] = n;
    }
    _fill->setAnchors(amin, amax);
  }
  if (_handle) {
    Vec2 amin = _handle->anchorMin(), amax = _handle->anchorMax();
    const float at = reversed ? 1.f - n : n;
    amin[axis] = amax[axis] = at;
    _handle->setAnchors(amin, amax);
  }
}

// The fill's own rect would not do for measuring, since its anchors move with the value. If the
// area is flat or has no length, the value stays as it is.
void Slider::setFromPointer(const PointerEventData& e) {
  // Measure along the fill's parent (the fill area) when there is one, else our own rect.
  RectTransform* area = _fill ? _fill->parentRect() : nullptr;
  if (!area) area = node().getComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->screenToLocal(e.position, local)) return;
  const Rect r = area->localRect();
  const bool horizontal = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  if (r.size[axis] <= 0.f) return;
  // With an area from -100 to 100, a touch at 50 gives 150 / 200 = 0.75, or 0.25 once flipped for
  // a reversed direction.
  float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.f, 1.f);
  if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) n = 1.f - n;
  setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEventData& e) {
  Selectable::onPointerDown(e);
  // The value jumps to the touched spot on the press itself, without waiting for a drag.
  if (isInteractable()) setFromPointer(e);
}

void Slider::onDrag(const PointerEventData& e) {
  // Checked on each drag event, so a slider disabled in mid-drag stops following the touch.
  if (isInteractable()) setFromPointer(e);
}

}  // namespace engine
