// WeaponFsmExitLookAt: the battle is over: the view slides and turns to the deciding character.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmExitLookAt : public WeaponFsmBase {
 public:
  WeaponFsmExitLookAt() : WeaponFsmBase(EWeaponFsmState::ExitLookAt) {}

 protected:
  void OnEnter() override;
};
