/*
 * Checks the touch each frame, so aiming can cut the fidget short.
 */
#include "game/weapons/WeaponFsmIdleInspect.h"

#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmIdleInspect::OnUpdate() {
  if (_weapon->CurTouchState == ETouchState::DownAim) _weapon->SetFsmTrigger(EWeaponFsmState::AimIn);
}
