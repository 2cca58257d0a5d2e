/*
 * Controls the weapon camera through one static pointer and two tween handles, one for the field
 * of view and one for the local position. GunCameraState switches the rendering on and off, while
 * SetCameraField and SetPos work whether it is on or not. Battle clear resets the field only.
 */
#include "game/camera/GunCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

void GunCamera::onCreate() {
  _camera = node().getComponent<engine::Camera>();
  if (_camera) _camera->setEnabled(false);
  EventSystemEx::Register<EGameEvent::GunCameraState>(PH::Of<&GunCamera::EsGunCameraState>(this));
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(H::Of<&GunCamera::EsBattleClear>(this));
}

void GunCamera::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::GunCameraState>(PH::Of<&GunCamera::EsGunCameraState>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(H::Of<&GunCamera::EsBattleClear>(this));
  _gunCameraTween.kill();
  _movePos.kill();
  // Forgets the camera only if it sits on this node, so a replacement stays registered.
  if (_camera && &_camera->node() == &node()) _camera = nullptr;
}

void GunCamera::EsGunCameraState(const EventBool& data) {
  if (_camera) _camera->setEnabled(data.Value);
}

void GunCamera::SetCameraField(float time, float fieldValue) {
  _gunCameraTween.kill();
  engine::Camera* cam = _camera;
  if (!cam) return;
  // SetCameraField(0, -1) resolves to 60 and is applied at once below; SetCameraField(0.2, 20)
  // eases to 20 over 0.2 s.
  const float to = fieldValue <= -1.f ? GunDefaultField : fieldValue;
  if (time <= 0.f) {
    cam->setFieldOfView(to);
    return;
  }
  _gunCameraTween = engine::Tweens::floatTo(
      cam, &cam->node(), [cam] { return cam->fieldOfView(); }, [cam](float v) { cam->setFieldOfView(v); }, to, time);
}

void GunCamera::SetPos(const engine::Vec3& pos, float time) {
  // The earlier move is stopped first, so two tweens never pull the camera towards different
  // positions.
  _movePos.kill();
  if (!_camera) return;
  _movePos = engine::Tweens::moveLocal(_camera->node(), pos, time);
}
