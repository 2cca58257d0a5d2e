// WeaponFsmReloadRocketNull: the rocket launcher shown empty: the rocket is hidden.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmReloadRocketNull : public WeaponFsmBase {
 public:
  WeaponFsmReloadRocketNull() : WeaponFsmBase(EWeaponFsmState::ReloadRocketNull) {}

 protected:
  void OnEnter() override;
};
