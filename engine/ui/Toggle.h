// Toggle: an on/off switch flipped by a click while interactable. Its mark graphic is shown
// while on (drawn with alpha 0 while off). Setting it from code notifies the listeners
// when the state changes; setIsOnWithoutNotify changes it silently.
#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable {
 public:
  const char* typeName() const override { return "Toggle"; }

  bool isOn() const { return _isOn; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void setMark(Graphic* g);

  int addListener(std::function<void(bool)> fn);
  void removeListener(int id);

  uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(const PointerEventData& e) override;

 private:
  void set(bool on, bool notify);
  void updateMark();
  bool _isOn = false;
  Graphic* _mark = nullptr;
  struct Listener {
    int id;
    std::function<void(bool)> fn;
  };
  std::vector<Listener> _listeners;
  int _nextId = 1;
};

}  // namespace engine
