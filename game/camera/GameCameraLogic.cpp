/*
 * Moves the camera arm between its first parent and the current weapon's camera root, driven by
 * the MainCameraEnterWeapon and MainCameraExitWeapon events. The weapon must be given to
 * SetWeaponController before the enter event, otherwise the arm stays where it is.
 */
#include "game/camera/GameCameraLogic.h"

#include "engine/scene/Node.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/weapons/WeaponControllerBase.h"

namespace {
using H = EventSystemEx::EventHandler;
}

void GameCameraLogic::onCreate() {
  _instance = this;
  _armTf = &node();
  // Remembered at creation because entering a weapon replaces the parent; an arm created without
  // one ignores the exit event.
  _armRoot = node().parent();
  EventSystemEx::Register<EGameEvent::MainCameraEnterWeapon>(H::Of<&GameCameraLogic::EsEnterWeapon>(this));
  EventSystemEx::Register<EGameEvent::MainCameraExitWeapon>(H::Of<&GameCameraLogic::EsExitWeapon>(this));
}

void GameCameraLogic::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::MainCameraEnterWeapon>(H::Of<&GameCameraLogic::EsEnterWeapon>(this));
  EventSystemEx::UnRegister<EGameEvent::MainCameraExitWeapon>(H::Of<&GameCameraLogic::EsExitWeapon>(this));
  if (_instance == this) {
    _instance = nullptr;
    _armTf = nullptr;
    _armRoot = nullptr;
    _weapon = nullptr;
  }
}

void GameCameraLogic::EsEnterWeapon() {
  if (!_weapon || !_weapon->cameraRoot) return;
  node().setParent(_weapon->cameraRoot, true);
}

void GameCameraLogic::EsExitWeapon() {
  if (!_armRoot) return;
  node().setParent(_armRoot, true);
  // Clears whatever offset and rotation the arm had relative to its new parent, so the view starts
  // straight again.
  node().setLocalPosition(engine::Vec3(0.f));
  node().setLocalEulerAngles(engine::Vec3(0.f));
}
