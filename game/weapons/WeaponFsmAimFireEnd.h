// WeaponFsmAimFireEnd: after a shot (battle only): an empty magazine reloads whatever the touch; otherwise a
// finger down stays aimed, a release lowers the scope, no touch changes nothing.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmAimFireEnd : public WeaponFsmBase {
 public:
  WeaponFsmAimFireEnd() : WeaponFsmBase(EWeaponFsmState::AimFireEnd) {}

 protected:
  void OnEnter() override;
};
