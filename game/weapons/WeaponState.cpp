/*
 * Turns each state entry into at most four bool events. UpdateWeaponFsmState stores the state
 * first, because the checks take no argument and read it back from the static field. Each check
 * compares its answer with the last one kept there.
 */
#include "game/weapons/WeaponState.h"

#include "game/core/EventSystemEx.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
using S = EWeaponFsmState;

template <EGameEvent Id> void SendIfChanged(bool& stored, bool value) {
  if (stored == value) return;
  // Stored before the send, so code the event runs already reads the new value through the
  // getters.
  stored = value;
  EventSystemEx::Send<Id>(EventBool(value));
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
  // From AimPose through AimOut to Idle, true goes out at AimOut and Idle sends nothing more.
  SendIfChanged<EGameEvent::SyncAimState>(_aimEnable, s == S::Idle || s == S::IdleInspect || s == S::AimOut);
}

void WeaponState::CheckCancelAimState() { SendIfChanged<EGameEvent::SyncCancelAimState>(_cancelAimState, _curFsmState == S::AimPose); }

void WeaponState::CheckChangeWeaponState() {
  SendIfChanged<EGameEvent::SyncChangeWeaponState>(_changeWeaponState, _curFsmState == S::Idle || _curFsmState == S::IdleInspect);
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
  EventSystemEx::Send<EGameEvent::SyncAimCameraState>(EventBool(next == EState::Enable));
}

// Sends no events, so listeners keep the last values they were given.
void WeaponState::ResetForTests() {
  _aimEnable = false;
  _cancelAimState = false;
  _changeWeaponState = false;
  _aimCameraState = EState::Disable;
  _curFsmState = S::EnterBegin;
}
