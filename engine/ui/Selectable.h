// Selectable: the base of the UI controls that react to touches (Button, Slider, Toggle).
// A control is interactable when its own flag is on and every fade group above it is
// interactable; otherwise it ignores touches (they still land on it and stop there). The
// target graphic is tinted for the pressed and disabled states.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition : int { None, ColorTint };

  bool interactable() const { return _interactable; }
  void setInteractable(bool on);
  // The own flag and every fade group above.
  bool isInteractable() const;

  // The graphic tinted for the states (defaults to the graphic on this node).
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) {
    _target = g;
    refreshTint();
  }
  void setTransition(Transition t) {
    _transition = t;
    refreshTint();
  }
  void setColors(const Vec4& normal, const Vec4& pressed, const Vec4& disabled);
  bool pressed() const { return _pressed; }

  uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerEnter | kPointerExit; }
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;

 protected:
  void onEnable() override { refreshTint(); }
  void onDisable() override;
  bool wantsUpdate() const override { return false; }
  void refreshTint();

 private:
  bool _interactable = true;
  bool _pressed = false;
  bool _inside = false;
  Graphic* _target = nullptr;
  Transition _transition = Transition::ColorTint;
  Vec4 _normal{1.f};
  Vec4 _pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Vec4 _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
