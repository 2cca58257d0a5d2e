// Tweens: creates and runs every tween of the game (one process-wide manager, updated in
// the engine's Tween phase). Node tweens move, turn, scale and shake a scene node; generic
// tweens drive any value through a getter and setter (camera field of view, fade alpha,
// colours, slider values); value tweens report a float or whole number; the time-scale
// tween drives Time's global scale; delays are tweens that only wait.
//
// Start values are read when a tween starts (after its delay), so chained and sequenced
// tweens continue from where the previous one left the value. The default ease is OutQuad
// (shakes: Linear). Scaled tweens advance by Time::deltaTime(), unscaled ones by
// Time::unscaledDeltaTime().
//
// Kill by target stops the tweens whose target is that object (a node's own tweens, not the
// field-of-view tweens of a camera on it) and the sequences that hold such a tween. Every
// tween that touches a node, or has an owner node, dies without completing and without any
// callback when the node is destroyed. Callbacks may create and kill tweens freely: a tween created inside a callback
// first updates at the next tween update; a tween killed inside a callback runs no further
// callbacks except onKill.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/app/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Node;

enum class RotateMode : int {
  Shortest,  // slerp to the target rotation the short way
  Euler,     // interpolate Euler angles as given, so (0, 360, 0) is a full turn
};

class Tweens {
 public:
  // --- node tweens (target and owner: the node)
  static Tween move(Node& node, const Vec3& to, float duration);
  static Tween moveLocal(Node& node, const Vec3& to, float duration);
  // One axis of the local position (0 x, 1 y, 2 z); the other axes stay free for others.
  static Tween moveLocalAxis(Node& node, int axis, float to, float duration);
  static Tween moveLocalX(Node& node, float to, float duration) { return moveLocalAxis(node, 0, to, duration); }
  static Tween moveLocalY(Node& node, float to, float duration) { return moveLocalAxis(node, 1, to, duration); }
  static Tween moveLocalZ(Node& node, float to, float duration) { return moveLocalAxis(node, 2, to, duration); }
  // Euler degrees (pitch x, yaw y, roll z).
  static Tween rotate(Node& node, const Vec3& toEuler, float duration, RotateMode mode = RotateMode::Shortest);
  static Tween rotateLocal(Node& node, const Vec3& toEuler, float duration, RotateMode mode = RotateMode::Shortest);
  static Tween scale(Node& node, const Vec3& to, float duration);
  static Tween scale(Node& node, float to, float duration) { return scale(node, Vec3(to), duration); }
  // Shakes around the value at the start: `vibrato` moves per second, each new direction
  // within `randomness` degrees of the reverse of the last one; with fadeOut the strength
  // falls to 0 over the shake. Every shake ends back at its start value.
  static Tween shakePosition(Node& node, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90.f,
                             bool fadeOut = true);
  static Tween shakeRotation(Node& node, float duration, const Vec3& strengthDegrees, int vibrato = 10, float randomness = 90.f,
                             bool fadeOut = true);
  static Tween shakeScale(Node& node, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

  // --- generic tweens; `owner` (may be null) is the node whose destruction kills the tween
  static Tween floatTo(const void* target, Node* owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);
  static Tween vec4To(const void* target, Node* owner, std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                      float duration);
  // A virtual value from `from` to `to`, reported after every update.
  static Tween value(float from, float to, float duration, std::function<void(float)> onValue);
  // A whole number from `from` to `to` (the eased value rounded to the nearest integer).
  static Tween intValue(int from, int to, float duration, std::function<void(int)> onValue);
  // The global time scale (Time::setTimeScale); target: kTimeScaleTarget.
  static Tween timeScale(float to, float duration);
  // Waits, then completes (use onComplete).
  static Tween delay(float seconds);
  // Completes at the first tween update at least `frames` frames after the current one.
  static Tween delayFrames(int frames);
  static Sequence sequence();

  // --- control
  // Kills the tweens of a target (and sequences holding one); returns how many stopped.
  static int killTarget(const void* target, bool complete = false);
  static int killAll(bool complete = false);
  // Live top-level tweens (sequences count once) and those of one target.
  static int activeCount();
  // Gives every node of a subtree what a tween on it needs (its kill-on-destroy link), so the
  // first tween of a pooled object made under a loading cover allocates nothing in play.
  static void prepareTargets(Node& root);
  static int countTarget(const void* target);

  // Advances every tween; the Tween phase calls it with the frame's clocks.
  static void update(float deltaTime, float unscaledDeltaTime);
  // Registers the Tween-phase hook.
  static void install(Engine& engine);
  // Kills everything without callbacks and forgets all slots (tests, shutdown).
  static void reset();

  // Identity of the time-scale tweens for killTarget.
  static const void* const kTimeScaleTarget;

 private:
  friend class Tween;
  friend class Sequence;
  friend class TweenLink;
  static void killOwner(const Node* node);
  static Tween handle(uint32_t slot);
};

}  // namespace engine
