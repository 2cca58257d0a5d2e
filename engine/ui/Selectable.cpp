/*
 * Tracks whether a control is enabled, pressed and under a pointer, and turns those flags into
 * feedback. Pointer events and setters change the flags and call refreshTint at once, while
 * onUpdate eases the drawn scale towards targetScale and advances the click pulse frame by frame.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::setInteractable(bool on) {
  _interactable = on;
  if (!on) _pressed = false;
  refreshTint();
}

bool Selectable::isInteractable() const {
  if (!_interactable) return false;
  for (const Node* n = &node(); n; n = n->parent()) {
    if (FadeGroup* g = n->getComponent<FadeGroup>(); g && g->isActiveAndEnabled()) {
      if (!g->interactable()) return false;
      // The group that ignores its parents has already been checked itself; only the groups above
      // it are skipped.
      if (g->ignoreParentGroups()) break;
    }
  }
  return true;
}

Graphic* Selectable::targetGraphic() const { return _target ? _target : node().getComponent<Graphic>(); }

void Selectable::setColors(const Vec4& normal, const Vec4& pressed, const Vec4& disabled) {
  _normal = normal;
  _pressedColor = pressed;
  _disabled = disabled;
  refreshTint();
}

void Selectable::refreshTint() {
  // Not on a live node yet (a template still building it): onEnable tints it.
  if (!isActiveAndEnabled() && !_target) return;
  Graphic* g = targetGraphic();
  if (!g || _transition != Transition::ColorTint) return;
  // The order sets the priority. A press dragged off the control shows the normal tint until it
  // returns. A blocking fade group just holds back the highlight; the disabled tint follows the
  // own flag.
  if (!_interactable)
    g->setTint(_disabled);
  else if (_pressed && _inside)
    g->setTint(_pressedColor);
  else if (_inside && !_pressed && isInteractable())
    g->setTint(_highlighted);
  else
    g->setTint(_normal);
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (!isInteractable()) return;
  _pressed = true;
  _inside = true;
  refreshTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
  // Not guarded by isInteractable, so a press also ends when the control was blocked in the
  // meantime.
  _pressed = false;
  refreshTint();
}

void Selectable::onPointerEnter(const PointerEventData&) {
  _inside = true;
  refreshTint();
}

void Selectable::onPointerExit(const PointerEventData&) {
  _inside = false;
  refreshTint();
}

void Selectable::onDisable() {
  _pressed = false;
  _inside = false;
  _scale = 1.f;
  _pulseTime = -1.f;
  refreshTint();
}

float Selectable::targetScale() const {
  if (!_interactable) return 1.f;
  if (_pressed && _inside) return kPressedScale;
  if (_inside && !_pressed) return kHoverScale;
  return 1.f;
}

float Selectable::pulseOffset() const {
  if (_pulseTime < 0.f) return 0.f;
  // Half a sine wave: nothing at the start, the full 0.12 at 0.12 s and nothing again at 0.24 s,
  // so the scale does not jump at either end.
  return kPulseScale * std::sin(3.14159265f * std::min(_pulseTime / kPulseDuration, 1.f));
}

void Selectable::onUpdate() {
  if (!feedback()) return;
  const float dt = Time::unscaledDeltaTime();
  const float target = targetScale();
  if (_scale != target) {
    // About 90 % of the way in 0.1 s, whatever the frame rate.
    const float k = 1.f - std::exp(-22.f * dt);
    _scale += (target - _scale) * k;
    // The easing covers a fraction of the remaining gap each frame, so it needs this snap to
    // settle on the target.
    if (std::abs(target - _scale) < 0.002f) _scale = target;
  }
  if (_pulseTime >= 0.f) {
    _pulseTime += dt;
    if (_pulseTime >= kPulseDuration) _pulseTime = -1.f;
  }
}

}  // namespace engine
