// WeaponFsmReloadOutOf: a one-piece magazine change; leaving it shows the refilled magazine.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmReloadOutOf : public WeaponFsmBase {
 public:
  WeaponFsmReloadOutOf() : WeaponFsmBase(EWeaponFsmState::ReloadOutOf) {}

 protected:
  void OnEnter() override;
  void OnExit() override;
};
