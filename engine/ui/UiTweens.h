// UiTweens: tweens of UI values, built on Tweens. Each tween's target is the component it
// changes (so Tweens::killTarget(&group) stops a page fade) and it dies with the node.
#pragma once
#include "engine/app/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class FadeGroup;
class Graphic;
class Image;
class Slider;
class RectTransform;

class UiTweens {
 public:
  // A fade group's alpha.
  static Tween fade(FadeGroup& group, float to, float duration);
  // A graphic's colour alpha (image or text).
  static Tween fade(Graphic& graphic, float to, float duration);
  // A graphic's whole colour.
  static Tween color(Graphic& graphic, const Vec4& to, float duration);
  static Tween fillAmount(Image& image, float to, float duration);
  // A slider's value (its listeners hear each change).
  static Tween value(Slider& slider, float to, float duration);
  static Tween anchoredPosition(RectTransform& rect, Vec2 to, float duration);
};

}  // namespace engine
