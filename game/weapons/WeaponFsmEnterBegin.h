// WeaponFsmEnterBegin: the weapon's first state after it is enabled; it waits for the take-out.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmEnterBegin : public WeaponFsmBase {
 public:
  WeaponFsmEnterBegin() : WeaponFsmBase(EWeaponFsmState::EnterBegin) {}
};
