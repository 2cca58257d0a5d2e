#include "game/camera/GameMainCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/core/EventSystemEx.h"

namespace {
using PH = EventSystemEx::PayloadHandler;
}

void GameMainCamera::onCreate() {
  _tf = &node();
  _curCamera = node().getComponent<engine::Camera>();
  EventSystemEx::Register(EGameEvent::MainCameraChangeMask, PH::Of<&GameMainCamera::EsChangeMask>(this));
}

void GameMainCamera::onDestroy() {
  EventSystemEx::UnRegister(EGameEvent::MainCameraChangeMask, PH::Of<&GameMainCamera::EsChangeMask>(this));
  if (_tf == &node()) {
    _tf = nullptr;
    _curCamera = nullptr;
  }
}

void GameMainCamera::EsChangeMask(IEventData& data) {
  if (_curCamera) _curCamera->setCullingMask(static_cast<uint32_t>(static_cast<EventInt&>(data).Value));
}

void GameMainCamera::SetBackgroundColor(const engine::Vec4& color) {
  if (!_curCamera) return;
  _curCamera->setBackgroundColor(color);
  _curCamera->setClearMode(engine::CameraClear::Color);
}

engine::Vec3 GameMainCamera::WorldToScreen(const engine::Vec3& worldPos) {
  return _curCamera ? _curCamera->worldToScreenPoint(worldPos) : engine::Vec3(0.f);
}
