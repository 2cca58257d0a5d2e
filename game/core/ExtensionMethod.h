// ExtensionMethod: tween helpers the screens and cameras share (counting numbers, pop-in
// scales, explosion shakes, pulsing buttons). All of them drive engine tweens whose target
// is the node (or the text), so "stop the node's tweens" (Tweens::killTarget) cancels them.
#pragma once
#include "engine/app/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class ExtensionMethod {
 public:
  // Counts the text's number from beginValue to endValue in 0.6 s, showing the current
  // whole number at each step.
  static void ChangeIntNumber(engine::Text& text, int beginValue, int endValue);
  // Sets the node's scale to `begin`, stops its tweens, then scales it to 1 in `duration`
  // seconds with `ease`, after `delay` seconds, on unscaled time.
  static void TweenOutBack(engine::Node& node, float begin, float duration, float delay, engine::Ease ease);
  // Waits one frame, then does the above from scale 0.
  static void TweenOutBack(engine::Node& node, float duration, float delay, engine::Ease ease);
  // Stops the node's tweens, zeroes its local position and rotation, then shakes both for
  // `duration` seconds with these strengths and vibrato and randomness 90 (an ExplosiveShake's).
  static void StartShake(engine::Node& node, float duration, const engine::Vec3& strengthPos, const engine::Vec3& strengthRotation,
                         int vibrato);
  // Stops the node's tweens, sets its scale to 1, then pulses it to (target.x, target.y, 0)
  // and back without end, `duration` seconds each way.
  static void DoScale(engine::Node& node, float duration, const engine::Vec2& target);
};
