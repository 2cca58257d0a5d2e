/*
 * Runs the aimed view from entry to exit and turns a release into AimFire.
 */
#include "game/weapons/WeaponFsmAimPose.h"

#include "game/camera/GameMainCamera.h"
#include "game/core/EventSystemEx.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponsEvents.h"

void WeaponFsmAimPose::OnEnter() { EventSystemEx::Send<EGameEvent::SyncCancelAimState>(EventBool(true)); }

void WeaponFsmAimPose::OnUpdate() {
  // Checked before the release, so the target is up to date on the frame that fires.
  GameMainCamera::CheckCharacter();
  if (_weapon->CurTouchState == ETouchState::Up) _weapon->SetFsmTrigger(EWeaponFsmState::AimFire);
}

void WeaponFsmAimPose::OnExit() { GameMainCamera::TryUnlockAim(); }
