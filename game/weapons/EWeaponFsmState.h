// EWeaponFsmState: the states of a weapon's animation state machine. A state's trigger in the
// authored graph is the value's name ("AimIn").
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

enum class EWeaponFsmState : int32_t {
  EnterBegin = 0,
  EnterTakeOut = 1,
  Idle = 2,
  IdleInspect = 3,
  AimIn = 4,
  AimOut = 5,
  AimPose = 6,
  AimFire = 7,
  AimFireEnd = 8,
  ReloadRocketNull = 9,
  ReloadOpen = 10,
  ReloadClose = 11,
  ReloadOutOf = 12,
  ReloadRocket = 13,
  ExitSwitchWeaponHolster = 14,
  ExitLookAt = 15,
};

inline constexpr int kWeaponFsmStateCount = 16;

// The state's name, which is also its trigger's name.
inline const char* WeaponFsmStateName(EWeaponFsmState s) {
  static constexpr std::array<const char*, kWeaponFsmStateCount> kNames{
      "EnterBegin", "EnterTakeOut", "Idle",        "IdleInspect",  "AimIn",
      "AimOut",     "AimPose",      "AimFire",     "AimFireEnd",   "ReloadRocketNull",
      "ReloadOpen", "ReloadClose",  "ReloadOutOf", "ReloadRocket", "ExitSwitchWeaponHolster",
      "ExitLookAt"};
  const auto i = static_cast<size_t>(s);
  return i < kNames.size() ? kNames[i] : "";
}
