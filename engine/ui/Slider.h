// Slider: a value between a minimum and a maximum (whole numbers optionally), shown by a
// fill rect (its anchors follow the value) and an optional handle, set by touching or
// dragging along it while interactable. Setting the value from code notifies the
// value-changed listeners too, as a touch does, but only when the value actually changes;
// setValueWithoutNotify changes it silently.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  const char* typeName() const override { return "Slider"; }
  ~Slider() override;

  float value() const { return _value; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float n) { setValue(_min + (_max - _min) * n); }
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  // Changing the range keeps the value inside it (notifying when it moves).
  void setRange(float min, float max);
  bool wholeNumbers() const { return _wholeNumbers; }
  void setWholeNumbers(bool on);
  Direction direction() const { return _direction; }
  void setDirection(Direction d);

  void setFillRect(RectTransform* r) {
    _fill = r;
    updateVisuals();
  }
  void setHandleRect(RectTransform* r) {
    _handle = r;
    updateVisuals();
  }

  int addListener(std::function<void(float)> fn);
  void removeListener(int id);

  uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerDrag; }
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void updateVisuals();
  void setFromPointer(const PointerEventData& e);

  float _min = 0.f, _max = 1.f, _value = 0.f;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
  RectTransform* _fill = nullptr;
  RectTransform* _handle = nullptr;
  struct Listener {
    int id;
    std::function<void(float)> fn;
  };
  std::vector<Listener> _listeners;
  int _nextId = 1;
};

}  // namespace engine
