// WeaponFsmReloadOpen: opening the action: round-by-round loading (first rifle) or the assault rifle's
// magazine change, at the reload speed.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmReloadOpen : public WeaponFsmBase {
 public:
  WeaponFsmReloadOpen() : WeaponFsmBase(EWeaponFsmState::ReloadOpen) {}

 protected:
  void OnEnter() override;
};
