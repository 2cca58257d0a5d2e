/*
 * Sets the zoom speed on entry, then watches for a release.
 */
#include "game/weapons/WeaponFsmAimIn.h"

#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmAimIn::OnEnter() {
  // This speed outlasts the state until another handler sets its own.
  _weapon->SetAniSpeed(WeaponControllerBase::ZoomInAniSpeed);
  PoolAudioMsg::PlaySound2d("pksWeapon_aimIn");
}

void WeaponFsmAimIn::OnUpdate() {
  if (_weapon->CurTouchState == ETouchState::Up) _weapon->SetFsmTrigger(EWeaponFsmState::AimOut);
}
