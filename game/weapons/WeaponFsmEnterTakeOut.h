// WeaponFsmEnterTakeOut: taking the weapon out at battle start: the HUD and scope learn the weapon and its
// magazine, the gun camera comes on; leaving it hangs the camera arm on the weapon.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmEnterTakeOut : public WeaponFsmBase {
 public:
  WeaponFsmEnterTakeOut() : WeaponFsmBase(EWeaponFsmState::EnterTakeOut) {}

 protected:
  void OnEnter() override;
  void OnExit() override;
};
