// AimCamera: the camera whose field of view is the scope zoom. It rests at 66 degrees and
// zooms on request (the weapon's scope, the hub's gate); it also carries the per-shot kick,
// the head-shot close-up and the end-of-battle slow motion. Its node is the origin and
// direction of every shot.
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

class AimCamera : public engine::Component {
 public:
  const char* typeName() const override { return "AimCamera"; }
  static constexpr float AimDefaultField = 66.f;
  static constexpr float HeadEnterTime = 0.8f;

  static engine::Camera* Camera() { return _camera; }
  static engine::Node* TfCamera() { return _tfCamera; }
  static engine::Vec3 CameraPos();
  static float FieldValue() { return _fieldValue; }
  // Eases the field of view to fieldValue (66 for -1 or less) over time seconds.
  static void SetMainCameraField(float time, float fieldValue);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsBattleEnter();
  void EsBattleClear();
  static inline engine::Camera* _camera = nullptr;
  static inline engine::Node* _tfCamera = nullptr;
  static inline float _fieldValue = AimDefaultField;
  static inline engine::Tween _aimCameraTween;
  static inline engine::Tween _cameraShake;
  static inline engine::Tween _cameraShakeMove;
};
