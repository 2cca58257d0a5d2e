// WeaponFsmAimOut: lowering the scope; a new press (aim area or background) raises it again.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmAimOut : public WeaponFsmBase {
 public:
  WeaponFsmAimOut() : WeaponFsmBase(EWeaponFsmState::AimOut) {}

 protected:
  void OnUpdate() override;
};
