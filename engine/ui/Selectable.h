// Selectable: the base of the UI controls that react to touches (Button, Slider, Toggle).
// A control is interactable when its own flag is on and every fade group above it is
// interactable; otherwise it ignores touches (they still land on it and stop there). The
// target graphic is tinted for the states: normal, highlighted (a pointer over it with no
// button down, or a touch over it), pressed and disabled.
//
// A control with feedback on (buttons: Button turns it on) also shows its state on its whole
// subtree, as the UI pass draws it: it grows a little under the pointer, shrinks while
// pressed, pulses once when clicked, and is drawn dimmed while its own flag is off. None of
// this moves the node (tweens on its scale are untouched) or the place where touches land.
// A control whose transition is None shows nothing (invisible touch areas, dim backdrops).
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition : int { None, ColorTint };

  // Scale of the subtree under the pointer, while pressed, and at the top of a click pulse.
  static constexpr float kHoverScale = 1.06f;
  static constexpr float kPressedScale = 0.93f;
  static constexpr float kPulseScale = 0.12f;     // added at the top of the pulse
  static constexpr float kPulseDuration = 0.24f;  // real seconds
  // Alpha of the whole subtree while not interactable.
  static constexpr float kDisabledAlpha = 0.45f;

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
  Transition transition() const { return _transition; }
  void setTransition(Transition t) {
    _transition = t;
    refreshTint();
  }
  void setColors(const Vec4& normal, const Vec4& pressed, const Vec4& disabled);
  void setHighlightedColor(const Vec4& c) {
    _highlighted = c;
    refreshTint();
  }
  bool pressed() const { return _pressed; }
  // A pointer is over it (hovering, or a touch that is down over it).
  bool hovered() const { return _inside; }

  // Feedback on the subtree (see the header comment).
  bool feedback() const { return _feedback && _transition != Transition::None; }
  void setFeedback(bool on) { _feedback = on; }
  // The scale the subtree is drawn at now, about the centre of this node's rect.
  float visualScale() const { return feedback() ? _scale + pulseOffset() : 1.f; }
  // The alpha the subtree is drawn with (dimmed while not interactable).
  float visualAlpha() const { return feedback() && !_interactable ? kDisabledAlpha : 1.f; }
  // Starts the click pulse (Button does on a click).
  void pulse() { _pulseTime = 0.f; }

  uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerEnter | kPointerExit; }
  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;

 protected:
  void onEnable() override { refreshTint(); }
  void onDisable() override;
  // Eases the drawn scale on real time (it plays while the game is paused).
  void onUpdate() override;
  void refreshTint();

 private:
  float pulseOffset() const;
  float targetScale() const;

  bool _interactable = true;
  bool _pressed = false;
  bool _inside = false;
  bool _feedback = false;
  float _scale = 1.f;
  float _pulseTime = -1.f;  // real seconds into the click pulse; < 0 none
  Graphic* _target = nullptr;
  Transition _transition = Transition::ColorTint;
  Vec4 _normal{1.f};
  Vec4 _highlighted{1.16f, 1.16f, 1.16f, 1.f};  // above 1 brightens (the tint is multiplied in)
  Vec4 _pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Vec4 _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
