#include "game/weapons/WeaponState.h"

#include "game/core/EventSystemEx.h"

namespace {
using S = EWeaponFsmState;

void SendIfChanged(bool& stored, bool value, EGameEvent id) {
  if (stored == value) return;
  stored = value;
  EventSystemEx::Send(id, EventBool(value));
}
}  // namespace

void WeaponState::UpdateWeaponFsmState(EWeaponFsmState state) {
  _curFsmState = state;
  CheckAimEnable();
  CheckCancelAimState();
  CheckChangeWeaponState();
  CheckAimCameraState();
}

void WeaponState::CheckAimEnable() {
  const S s = _curFsmState;
  SendIfChanged(_aimEnable, s == S::Idle || s == S::IdleInspect || s == S::AimOut, EGameEvent::SyncAimState);
}

void WeaponState::CheckCancelAimState() { SendIfChanged(_cancelAimState, _curFsmState == S::AimPose, EGameEvent::SyncCancelAimState); }

void WeaponState::CheckChangeWeaponState() {
  SendIfChanged(_changeWeaponState, _curFsmState == S::Idle || _curFsmState == S::IdleInspect, EGameEvent::SyncChangeWeaponState);
}

void WeaponState::CheckAimCameraState() {
  EState next;
  switch (_curFsmState) {
    case S::AimIn: next = EState::Enable; break;
    case S::AimOut:
    case S::ReloadRocketNull:
    case S::ReloadOpen:
    case S::ReloadOutOf:
    case S::ReloadRocket:
    case S::ExitSwitchWeaponHolster:
    case S::ExitLookAt: next = EState::Disable; break;
    default: return;  // the scope view stays as it is
  }
  if (next == _aimCameraState) return;
  _aimCameraState = next;
  EventSystemEx::Send(EGameEvent::SyncAimCameraState, EventBool(next == EState::Enable));
}

void WeaponState::ResetForTests() {
  _aimEnable = false;
  _cancelAimState = false;
  _changeWeaponState = false;
  _aimCameraState = EState::Disable;
  _curFsmState = S::EnterBegin;
}
