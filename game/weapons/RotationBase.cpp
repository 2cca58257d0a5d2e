/*
 * Turns drag movement into clamped pitch and yaw targets and eases the node's rotation towards
 * them. OnDrag only moves the targets. SetEulerAngles has to run every frame to bring the arm
 * after them, and the touch movement, drag speed and drag switch are static, so all instances
 * share them.
 */
#include "game/weapons/RotationBase.h"

#include "engine/app/Engine.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"

float RotationBase::WrapClamp(float value, float lower, float upper) {
  // With bounds -10 and 10, a reading of 350 becomes -10 and stays at the near edge. Unwrapped, it
  // would clamp to 10 and throw the arm to the opposite side.
  if (!(lower > 0.f && upper > 0.f) && value > 180.f) value -= 360.f;
  if (value < lower) return lower;
  return value < upper ? value : upper;
}

void RotationBase::onCreate() {
  const engine::Engine* eng = engine::Engine::instance();
  const int width = eng ? eng->screenWidth() : 768;
  _coefficient = 768.f / static_cast<float>(width > 0 ? width : 768);
}

void RotationBase::SetVertical() {
  TargetVertical = WrapClamp(TargetVertical - _touchPos.y * _curRockerSpeed, UpLimit, DownLimit);
  TargetAngles.x = TargetVertical;
}

void RotationBase::SetHorizontal() {
  TargetHorizontal = WrapClamp(TargetHorizontal + _touchPos.x * _curRockerSpeed, LeftLimit, RightLimit);
  TargetAngles.y = TargetHorizontal;
}

void RotationBase::OnDrag() {
  if (!_dragState) return;
  SetVertical();
  SetHorizontal();
}

void RotationBase::NormalizeAngle() {
  const engine::Vec3 e = node().localEulerAngles();
  TargetAngles = engine::Vec2(e.x, e.y);
  TargetVertical = e.x;
  TargetHorizontal = e.y;
  SetEulerAngles();
}

void RotationBase::SetEulerAngles() {
  const engine::Quat target = engine::eulerToQuat(engine::Vec3(TargetAngles.x, TargetAngles.y, 0.f));
  const engine::Quat now = node().localRotation();
  if (now == target) return;
  if (SameTurn(now, target)) {
    node().setLocalRotation(target);
    return;
  }
  // At 60 frames a second this covers a tenth of the remaining turn per frame. The clamp stops a
  // frame longer than a sixth of a second from overshooting.
  const float t = glm::clamp(engine::Time::deltaTime() * 6.f, 0.f, 1.f);
  node().setLocalRotation(glm::slerp(now, target, t));
}

void RotationBase::ResetStaticsForTests() {
  _dragState = false;
  _curRockerSpeed = 0.f;
  _coefficient = 1.f;
  _touchPos = engine::Vec2(0.f);
}
