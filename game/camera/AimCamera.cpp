/*
 * Drives the stored camera's field of view and local offset, and the game's time scale, through
 * four static tween handles. onCreate stores the camera; the static calls leave field and offset
 * alone while there is none. SetMainCameraField records the requested field in _fieldValue, which
 * is the value Headshot later eases back to. Entering battle announces the camera through
 * SyncMainCamera, and clearing the battle puts its offset and field back to rest.
 */
#include "game/camera/AimCamera.h"

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/flow/FlowEvents.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
}

engine::Vec3 AimCamera::CameraPos() { return _tfCamera ? _tfCamera->position() : engine::Vec3(0.f); }

void AimCamera::onCreate() {
  _camera = node().getComponent<engine::Camera>();
  _tfCamera = &node();
  if (_camera) _camera->setFieldOfView(AimDefaultField);
  EventSystemEx::Register<EGameEvent::GameFsmBattleEnter>(H::Of<&AimCamera::EsBattleEnter>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Of<&AimCamera::EsBattleClear>(this));
}

void AimCamera::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleEnter>(H::Of<&AimCamera::EsBattleEnter>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Of<&AimCamera::EsBattleClear>(this));
  _aimCameraTween.kill();
  _cameraShake.kill();
  _cameraShakeMove.kill();
  _timeTween.kill();
  // The statics are cleared only if they still point at this node, so destroying an old camera
  // does not forget one created after it.
  if (_tfCamera == &node()) {
    _camera = nullptr;
    _tfCamera = nullptr;
  }
}

void AimCamera::EsBattleEnter() { EventSystemEx::Send<EGameEvent::SyncMainCamera>(EventCamera(_camera)); }

void AimCamera::EsBattleClear() {
  // Both kicks are stopped before the reset; a position tween still running would move the node
  // off zero again on its next step.
  _cameraShake.kill();
  _cameraShakeMove.kill();
  node().setLocalPosition(engine::Vec3(0.f));
  SetMainCameraField(0.f, -1.f);
}

engine::Tween AimCamera::FieldTween(float to, float time) {
  // The lambdas hold the camera that was current when the tween was made, not the static, which
  // may change later. The camera is dereferenced here, so callers check _camera for null first.
  engine::Camera* cam = _camera;
  return engine::Tweens::floatTo(
      cam, &cam->node(), [cam] { return cam->fieldOfView(); }, [cam](float v) { cam->setFieldOfView(v); }, to, time);
}

void AimCamera::SetMainCameraField(float time, float fieldValue) {
  _fieldValue = fieldValue <= -1.f ? AimDefaultField : fieldValue;
  // The kick and the zoom both write the field of view, so either one left running would fight the
  // new value.
  _cameraShake.kill();
  _aimCameraTween.kill();
  if (!_camera) return;
  // Zero or negative time applies the field at once: SetMainCameraField(0, -1) puts it at 66
  // before returning, with no tween left behind.
  if (time <= 0.f) {
    _camera->setFieldOfView(_fieldValue);
    return;
  }
  _aimCameraTween = FieldTween(_fieldValue, time);
}

void AimCamera::SetShake(const AimCameraShakeInfo& info) {
  if (!_camera || !_tfCamera) return;
  _cameraShake.kill();
  _cameraShakeMove.kill();
  // Field and offset run as separate sequences because each has its own pair of durations, and so
  // that a zoom can stop the first without cutting the second short.
  _cameraShake =
      engine::Tweens::sequence().append(FieldTween(info.Field1, info.FieldDuration1)).append(FieldTween(info.Field2, info.FieldDuration2));
  _cameraShakeMove = engine::Tweens::sequence()
                         .append(engine::Tweens::moveLocal(*_tfCamera, info.Pos1, info.Duration1))
                         .append(engine::Tweens::moveLocal(*_tfCamera, info.Pos2, info.Duration2));
}

void AimCamera::Headshot(engine::Node* lookTf) {
  engine::Log::debug("Camera", "head-shot close-up");
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(lookTf, 13.f));
  _aimCameraTween.kill();
  _cameraShake.kill();
  _cameraShakeMove.kill();
  // Unscaled, because this zoom runs while the time scale is being lowered and would otherwise
  // slow down with the game.
  if (_camera) _aimCameraTween = FieldTween(HeadshotField, HeadEnterTime).setUnscaled();
  const LdConfig* cfg = LdCenter::LdConfig.get();
  const float beginValue = cfg ? cfg->scaleBeginValue : 0.2f;
  const float beginDuration = cfg ? cfg->scaleBeginDuration : 0.25f;
  const float endDuration = cfg ? cfg->scaleEndDuration : 0.6f;
  // The time-scale tweens run on real time: the close-up lasts what it is authored to last
  // however far the game is slowed, and a scale of 0 cannot freeze it.
  _timeTween.kill();
  // With the fallback numbers the scale falls to 0.2 over 0.25 real seconds, then climbs back to 1
  // over 0.6. The second tween takes over the same handle, so HeadshotRunning stays true through
  // the recovery. endDuration is captured by value because the callback runs after this method has
  // returned.
  _timeTween = engine::Tweens::timeScale(beginValue, beginDuration).setUnscaled().onComplete([endDuration] {
    EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
    _timeTween = engine::Tweens::timeScale(1.f, endDuration).setUnscaled().onComplete([] {
      engine::Log::debug("Camera", "head-shot close-up over");
    });
    if (_tfCamera) engine::Tweens::moveLocal(*_tfCamera, engine::Vec3(0.f), 0.5f);
    // The close-up never writes _fieldValue, so a player who was scoped in returns to that zoom
    // and not to the 66 degree rest.
    if (_camera) _aimCameraTween = FieldTween(_fieldValue, 0.5f);
  });
}

void AimCamera::GameEndTime() {
  if (_tfCamera) engine::Tweens::moveLocal(*_tfCamera, engine::Vec3(0.f), 0.1f);
  // Shares the handle with Headshot, so a close-up still changing the time scale is stopped before
  // this one starts to write it.
  _timeTween.kill();
  // After a 0.1 s delay the scale drops to 0.15 over 0.1 s, then returns to 1 over 0.2 s, both
  // measured in real time.
  _timeTween = engine::Tweens::timeScale(0.15f, 0.1f).setUnscaled().setDelay(0.1f).onComplete([] {
    _timeTween = engine::Tweens::timeScale(1.f, 0.2f).setUnscaled();
  });
}

void AimCamera::ResetForTests() {
  _aimCameraTween.kill();
  _cameraShake.kill();
  _cameraShakeMove.kill();
  _timeTween.kill();
  _camera = nullptr;
  _tfCamera = nullptr;
  _fieldValue = AimDefaultField;
}
