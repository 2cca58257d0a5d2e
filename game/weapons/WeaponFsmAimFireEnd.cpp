/*
 * Chooses what follows a shot by the bullets left first, then by the touch.
 */
#include "game/weapons/WeaponFsmAimFireEnd.h"

#include "game/flow/GameFsm.h"
#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmAimFireEnd::OnEnter() {
  if (GameFsm::CurEGameState() != EGameFsmState::Battling) return;
  if (_weapon->RunClip() == 0) {
    _weapon->RequestReload();
    return;
  }
  // A finger on the background counts as held here, though in WeaponFsmIdle it does not start
  // aiming.
  switch (_weapon->CurTouchState) {
    case ETouchState::DownAim:
    case ETouchState::DownBack: _weapon->SetFsmTrigger(EWeaponFsmState::AimPose); break;
    case ETouchState::Up: _weapon->SetFsmTrigger(EWeaponFsmState::AimOut); break;
    default: break;
  }
}
