#include "game/camera/AimCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventSystemEx.h"

namespace {
using H = EventSystemEx::EventHandler;
}

engine::Vec3 AimCamera::CameraPos() { return _tfCamera ? _tfCamera->position() : engine::Vec3(0.f); }

void AimCamera::onCreate() {
  _camera = node().getComponent<engine::Camera>();
  _tfCamera = &node();
  if (_camera) _camera->setFieldOfView(AimDefaultField);
  EventSystemEx::Register(EGameEvent::GameFsmBattleEnter, H::Of<&AimCamera::EsBattleEnter>(this));
  EventSystemEx::Register(EGameEvent::GameFsmBattleClear, H::Of<&AimCamera::EsBattleClear>(this));
}

void AimCamera::onDestroy() {
  EventSystemEx::UnRegister(EGameEvent::GameFsmBattleEnter, H::Of<&AimCamera::EsBattleEnter>(this));
  EventSystemEx::UnRegister(EGameEvent::GameFsmBattleClear, H::Of<&AimCamera::EsBattleClear>(this));
  _aimCameraTween.kill();
  _cameraShake.kill();
  _cameraShakeMove.kill();
  if (_tfCamera == &node()) {
    _camera = nullptr;
    _tfCamera = nullptr;
  }
}

void AimCamera::EsBattleEnter() { EventSystemEx::Send(EGameEvent::SyncMainCamera, EventCamera(_camera)); }

void AimCamera::EsBattleClear() {
  _cameraShake.kill();
  _cameraShakeMove.kill();
  node().setLocalPosition(engine::Vec3(0.f));
  SetMainCameraField(0.f, -1.f);
}

void AimCamera::SetMainCameraField(float time, float fieldValue) {
  _fieldValue = fieldValue <= -1.f ? AimDefaultField : fieldValue;
  _cameraShake.kill();
  _aimCameraTween.kill();
  engine::Camera* cam = _camera;
  if (!cam) return;
  if (time <= 0.f) {
    cam->setFieldOfView(_fieldValue);
    return;
  }
  _aimCameraTween = engine::Tweens::floatTo(
      cam, &cam->node(), [cam] { return cam->fieldOfView(); }, [cam](float v) { cam->setFieldOfView(v); }, _fieldValue, time);
}
