// AimCamera: the camera whose field of view is the scope zoom. It rests at 66 degrees and
// zooms on request (the weapon's scope, the hub's gate); it also carries the per-shot kick,
// the slow-motion head-shot close-up and the end-of-battle slow motion. Its node is the
// origin and direction of every shot; its local offset is free for the kicks.
#pragma once
#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

// One shot's kick: the field of view goes to Field1 then back to Field2, the camera's local
// offset to Pos1 then back to Pos2.
struct AimCameraShakeInfo {
  AimCameraShakeInfo(float field1, float field2, float fieldDuration1, float fieldDuration2, engine::Vec3 pos1, engine::Vec3 pos2,
                     float duration1, float duration2)
      : Field1(field1),
        Field2(field2),
        FieldDuration1(fieldDuration1),
        FieldDuration2(fieldDuration2),
        Pos1(pos1),
        Duration1(duration1),
        Pos2(pos2),
        Duration2(duration2) {}
  float Field1, Field2, FieldDuration1, FieldDuration2;
  engine::Vec3 Pos1;
  float Duration1;
  engine::Vec3 Pos2;
  float Duration2;
};

class AimCamera : public engine::Component {
 public:
  const char* typeName() const override { return "AimCamera"; }
  static constexpr float AimDefaultField = 66.f;
  static constexpr float HeadEnterTime = 0.8f;
  static constexpr float HeadshotField = 6.f;

  static engine::Camera* Camera() { return _camera; }
  static engine::Node* TfCamera() { return _tfCamera; }
  static engine::Vec3 CameraPos();
  static float FieldValue() { return _fieldValue; }
  // Eases the field of view to fieldValue (66 for -1 or less) over time seconds; stops the
  // field-of-view kick (the position kick plays on).
  static void SetMainCameraField(float time, float fieldValue);
  // The per-shot kick.
  static void SetShake(const AimCameraShakeInfo& info);
  // The close-up on a head-shot kill: the view turns to lookTf, zooms hard and the game slows
  // down, then everything eases back. A second head shot restarts it from the slowed time.
  static void Headshot(engine::Node* lookTf);
  // The slow motion when the battle is decided.
  static void GameEndTime();
  // True while the head-shot close-up runs (zoom or slow motion).
  static bool HeadshotRunning() { return _timeTween.alive(); }
  // Forgets the camera and stops its tweens (between test runs).
  static void ResetForTests();
  HG_STATIC_RESET(AimCamera, ResetForTests);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void EsBattleEnter();
  void EsBattleClear();
  static engine::Tween FieldTween(float to, float time);
  static inline engine::Camera* _camera = nullptr;
  static inline engine::Node* _tfCamera = nullptr;
  static inline float _fieldValue = AimDefaultField;
  static inline engine::Tween _aimCameraTween;
  static inline engine::Tween _cameraShake;
  static inline engine::Tween _cameraShakeMove;
  static inline engine::Tween _timeTween;
};
