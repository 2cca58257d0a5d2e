// WeaponFsmReloadRocket: loading a rocket; leaving it shows the launcher loaded.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmReloadRocket : public WeaponFsmBase {
 public:
  WeaponFsmReloadRocket() : WeaponFsmBase(EWeaponFsmState::ReloadRocket) {}

 protected:
  void OnEnter() override;
  void OnExit() override;
};
