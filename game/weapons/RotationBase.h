// RotationBase: turns the player's arm (and with it the weapon and the cameras hung on it)
// from finger drags, within yaw and pitch bounds. Drags move a target; the arm eases towards
// it after all per-frame work. Angles are degrees: x pitch (positive looks down), y yaw.
#pragma once
#include <algorithm>

#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "engine/scene/Component.h"

class RotationBase : public engine::Component {
 public:
  float LeftLimit = -10.f;
  float RightLimit = 10.f;
  float UpLimit = -10.f;
  float DownLimit = 10.f;
  engine::Vec2 TargetAngles{0.f};  // x pitch, y yaw
  float TargetHorizontal = 0.f;
  float TargetVertical = 0.f;

  // Rotation by drag on (never switched off once on).
  static bool DragState() { return _dragState; }
  // Degrees of turn per pixel of finger movement.
  static float CurRockerSpeed() { return _curRockerSpeed; }
  // 768 / screen width: the same physical swipe turns the same on any screen.
  static float Coefficient() { return _coefficient; }
  // The latest movement of the primary touch, in pixels since the last frame.
  static void SetTouchPos(const engine::Vec2& delta) { _touchPos = delta; }
  static engine::Vec2 TouchPos() { return _touchPos; }

  // Wraps a value read in [0, 360) into (-180, 180] when the bounds straddle 0 (not both
  // positive), then clamps it to [lower, upper].
  static float WrapClamp(float value, float lower, float upper);

  // Applies the stored touch movement to the targets (a drag event of a touch area).
  virtual void OnDrag();
  void SetVertical();
  void SetHorizontal();
  // Reads the arm's current angles back into the targets, then takes one easing step.
  void NormalizeAngle();
  // One easing step towards the target angles; once within kSettledTurn of them the arm
  // holds them exactly.
  void SetEulerAngles();
  // Two rotations this close (about a thousandth of a degree apart, a fiftieth of a pixel) are
  // the same view: easing on would only move it by rounding steps every frame, and a view that
  // never stands still has its world and shadows drawn afresh each frame.
  static constexpr float kSettledTurn = 1e-5f;
  static bool SameTurn(const engine::Quat& a, const engine::Quat& b) {
    return std::min(glm::length(a - b), glm::length(a + b)) < kSettledTurn;
  }

  static void ResetStaticsForTests();

  HG_STATIC_RESET(RotationBase, ResetStaticsForTests);

 protected:
  void onCreate() override;
  static inline bool _dragState = false;
  static inline float _curRockerSpeed = 0.f;
  static inline float _coefficient = 1.f;
  static inline engine::Vec2 _touchPos{0.f};
};
