// WeaponFsmAimFire: one shot: the gun's report, the casing falling a moment later, then the weapon fires.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmAimFire : public WeaponFsmBase {
 public:
  WeaponFsmAimFire() : WeaponFsmBase(EWeaponFsmState::AimFire) {}

 protected:
  void OnEnter() override;
};
