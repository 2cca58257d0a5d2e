/*
 * Starts engine tweens on a node or text and returns at once, leaving the motion to the tween
 * engine. The scale and shake helpers kill the node's running tweens first, so a new motion
 * replaces the old one instead of mixing with it, and they put the node in a known pose for the
 * new tween to start from. The overload without a begin scale only waits a frame and then hands
 * over to the full one.
 */
#include "game/core/ExtensionMethod.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kCountSeconds = 0.6f;
constexpr float kShakeRandomness = 90.f;
}  // namespace

void ExtensionMethod::ChangeIntNumber(engine::Text& text, int beginValue, int endValue) {
  // The callback runs long after this call returns, so it holds a pointer to the text rather than
  // the local reference.
  engine::Text* t = &text;
  engine::Tweens::intValue(beginValue, endValue, kCountSeconds, [t](int v) { t->setText(std::to_string(v)); })
      .setTarget(t)
      .setOwner(&text.node());
}

void ExtensionMethod::TweenOutBack(engine::Node& node, float begin, float duration, float delay, engine::Ease ease) {
  node.setLocalScale(engine::Vec3(begin));
  engine::Tweens::killTarget(&node);
  engine::Tween t = engine::Tweens::scale(node, 1.f, duration).setEase(ease).setUnscaled();
  if (delay != 0.f) t.setDelay(delay);
}

void ExtensionMethod::TweenOutBack(engine::Node& node, float duration, float delay, engine::Ease ease) {
  engine::Node* n = &node;
  // The wait dies with the node; it is not one of the node's tweens (killTarget spares it).
  engine::Tweens::delayFrames(1).setOwner(n).onComplete([n, duration, delay, ease] { TweenOutBack(*n, 0.f, duration, delay, ease); });
}

void ExtensionMethod::StartShake(engine::Node& node, float duration, const engine::Vec3& strengthPos, const engine::Vec3& strengthRotation,
                                 int vibrato) {
  engine::Tweens::killTarget(&node);
  node.setLocalPosition(engine::Vec3(0.f));
  // With w first, these components are the identity rotation, so both shakes start from the rest
  // pose and not from wherever a killed shake stopped.
  node.setLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
  engine::Tweens::shakePosition(node, duration, strengthPos, vibrato, kShakeRandomness);
  engine::Tweens::shakeRotation(node, duration, strengthRotation, vibrato, kShakeRandomness);
}

void ExtensionMethod::DoScale(engine::Node& node, float duration, const engine::Vec2& target) {
  engine::Tweens::killTarget(&node);
  // A killed pulse may leave the node at some in-between scale. Starting from 1 keeps the endless
  // yoyo swinging between 1 and the target.
  node.setLocalScale(engine::Vec3(1.f));
  engine::Tweens::scale(node, engine::Vec3(target.x, target.y, 0.f), duration).setLoops(-1, engine::LoopType::Yoyo);
}
