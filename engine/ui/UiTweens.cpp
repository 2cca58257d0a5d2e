/*
 * Animates UI components by handing Tweens a getter, a setter, a goal and a duration, so values
 * change through the component's own accessors. The lambdas capture a plain pointer, which keeps
 * nothing alive: the component must outlive its tween, and the node passed along ties the two.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UiTweens::fade(FadeGroup& g, float to, float duration) {
  FadeGroup* p = &g;
  return Tweens::floatTo(
      p, &g.node(), [p] { return p->alpha(); }, [p](float v) { p->setAlpha(v); }, to, duration);
}

Tween UiTweens::fade(Graphic& g, float to, float duration) {
  Graphic* p = &g;
  return Tweens::floatTo(
      p, &g.node(), [p] { return p->alpha(); }, [p](float v) { p->setAlpha(v); }, to, duration);
}

// Writes all four channels, so a fade running on the same graphic would compete with it for alpha.
Tween UiTweens::color(Graphic& g, const Vec4& to, float duration) {
  Graphic* p = &g;
  return Tweens::vec4To(
      p, &g.node(), [p] { return p->color(); }, [p](const Vec4& v) { p->setColor(v); }, to, duration);
}

Tween UiTweens::fillAmount(Image& img, float to, float duration) {
  Image* p = &img;
  return Tweens::floatTo(
      p, &img.node(), [p] { return p->fillAmount(); }, [p](float v) { p->setFillAmount(v); }, to, duration);
}

Tween UiTweens::value(Slider& s, float to, float duration) {
  Slider* p = &s;
  return Tweens::floatTo(
      p, &s.node(), [p] { return p->value(); }, [p](float v) { p->setValue(v); }, to, duration);
}

// The position rides in x and y of a Vec4, with z and w 0 at both ends; Vec2(v) drops them. A goal
// of (30, -10) is passed as (30, -10, 0, 0).
Tween UiTweens::anchoredPosition(RectTransform& r, Vec2 to, float duration) {
  RectTransform* p = &r;
  return Tweens::vec4To(
      p, &r.node(), [p] { return Vec4(p->anchoredPosition(), 0.f, 0.f); }, [p](const Vec4& v) { p->setAnchoredPosition(Vec2(v)); },
      Vec4(to, 0.f, 0.f), duration);
}

}  // namespace engine
