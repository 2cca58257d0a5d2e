// WeaponFsmReloadClose: closing the action after loading round by round; the HUD shows the full magazine.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmReloadClose : public WeaponFsmBase {
 public:
  WeaponFsmReloadClose() : WeaponFsmBase(EWeaponFsmState::ReloadClose) {}

 protected:
  void OnEnter() override;
};
