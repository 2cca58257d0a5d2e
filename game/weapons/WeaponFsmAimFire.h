// WeaponFsmAimFire: one shot: the gun's report, the casing falling a moment later, then the weapon fires.
#pragma once
#include <cstdint>

#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmAimFire : public WeaponFsmBase {
 public:
  WeaponFsmAimFire() : WeaponFsmBase(EWeaponFsmState::AimFire) {}
  // The report of weapon `weaponId` and its casing 0.25 to 0.85 s later.
  static void PlayShotSounds(int32_t weaponId);

 protected:
  void OnEnter() override;
};
