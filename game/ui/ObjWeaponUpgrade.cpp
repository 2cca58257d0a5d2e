/*
 * Sets up camera mask, ambient light, background and player pose through events and global
 * settings on every Init, then swaps the displayed model if needed. The model and its weapon id
 * are static, so all instances share one model.
 */
#include "game/ui/ObjWeaponUpgrade.h"

#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraEvents.h"
#include "game/camera/GameMainCamera.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/weapons/WeaponsEvents.h"

void ObjWeaponUpgrade::Init(int32_t weaponId) {
  PoolAudioMsg::PlaySound2d("pksRefugeDown");
  EventSystemEx::Send<EGameEvent::MainCameraChangeMask>(EventInt(static_cast<int32_t>(GameLayer::MainCameraWeaponUp)));
  auto& rs = engine::RenderSettings::get();
  rs.ambient = engine::Vec3(1.f);
  GameMainCamera::SetBackgroundColor(backgroundColor);
  EventSystemEx::Send<EGameEvent::PlayerRotationLookAt>(EdLookAtInfo(tfLook, 50.f));
  if (tfPos) EventSystemEx::Send<EGameEvent::PlayerMovePos>(EdPlayerMove(tfPos->position(), 0.f));
  // The id alone is not enough: after a failed fetch the pointer is null, and the same weapon must
  // be requested again.
  if (weaponId == _curWeaponId && _weaponModel) return;
  if (_weaponModel && _weaponModel->PrefabBase) _weaponModel->PrefabBase->PrefabDestroy();
  _weaponModel = nullptr;
  _curWeaponId = weaponId;
  _weaponModel = PoolItemMsg::GetObj("pkWeaponUpgrade" + std::to_string(weaponId), tfRoot);
}

// Clears the shared statics so that no later Init compares against or returns a model from this
// view.
void ObjWeaponUpgrade::onDestroy() {
  _weaponModel = nullptr;
  _curWeaponId = -1;
  PrefabObject::onDestroy();
}

void ObjWeaponUpgrade::ResetForTests() {
  _weaponModel = nullptr;
  _curWeaponId = -1;
}
