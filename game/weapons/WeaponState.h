// WeaponState: tells the HUD, scope and cameras what the held weapon allows, on every state
// entry of the weapon: whether it can aim, whether aiming can be cancelled, whether it can be
// changed, and whether the scope view is on. Each is sent only when it changes; the values
// persist for the whole run, across battles.
#pragma once
#include "engine/app/StaticReset.h"
#include "game/weapons/EWeaponFsmState.h"

class WeaponState {
 public:
  enum class EState : int32_t { Non = 0, Enable = 1, Disable = 2 };

  // Stores the state, then runs the four checks in order (aim, cancel, change, aim camera).
  static void UpdateWeaponFsmState(EWeaponFsmState state);

  static bool AimEnable() { return _aimEnable; }
  static bool CancelAimState() { return _cancelAimState; }
  static bool ChangeWeaponState() { return _changeWeaponState; }
  static EState AimCameraState() { return _aimCameraState; }
  static EWeaponFsmState CurFsmState() { return _curFsmState; }
  static void ResetForTests();
  HG_STATIC_RESET(WeaponState, ResetForTests);

 private:
  static void CheckAimEnable();
  static void CheckCancelAimState();
  static void CheckChangeWeaponState();
  static void CheckAimCameraState();
  static inline bool _aimEnable = false;
  static inline bool _cancelAimState = false;
  static inline bool _changeWeaponState = false;
  static inline EState _aimCameraState = EState::Disable;
  static inline EWeaponFsmState _curFsmState = EWeaponFsmState::EnterBegin;
};
