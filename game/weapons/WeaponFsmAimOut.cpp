/*
 * Checks the touch each frame while the scope lowers, so a press need not wait for idle.
 */
#include "game/weapons/WeaponFsmAimOut.h"

#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmAimOut::OnUpdate() {
  const ETouchState t = _weapon->CurTouchState;
  if (t == ETouchState::DownAim || t == ETouchState::DownBack) _weapon->SetFsmTrigger(EWeaponFsmState::AimIn);
}
