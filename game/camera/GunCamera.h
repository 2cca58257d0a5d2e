// GunCamera: draws the held weapon over the world with its own field of view and position,
// which follow the scope zoom. It is off until the weapon is taken out.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/EventData.h"

namespace engine {
class Camera;
}

class GunCamera : public engine::Component {
 public:
  const char* typeName() const override { return "GunCamera"; }
  static constexpr float GunDefaultField = 60.f;

  static engine::Camera* Camera() { return _camera; }
  // Eases the field of view to fieldValue (60 for -1 or less) over time seconds.
  static void SetCameraField(float time, float fieldValue);
  // Eases the camera's local position to pos over time seconds.
  static void SetPos(const engine::Vec3& pos, float time);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsGunCameraState(const EventBool& data);
  void EsBattleClear() { SetCameraField(0.f, -1.f); }
  static inline engine::Camera* _camera = nullptr;
  static inline engine::Tween _gunCameraTween;
  static inline engine::Tween _movePos;
};
