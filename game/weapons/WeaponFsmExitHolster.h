// WeaponFsmExitHolster: holstering the weapon.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

// Adds no behaviour of its own; entering only reports the state.
class WeaponFsmExitHolster : public WeaponFsmBase {
 public:
  WeaponFsmExitHolster() : WeaponFsmBase(EWeaponFsmState::ExitSwitchWeaponHolster) {}
};
