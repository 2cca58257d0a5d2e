// WeaponFsmAimIn: raising the scope; releasing before it is up lowers it again without a shot.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmAimIn : public WeaponFsmBase {
 public:
  WeaponFsmAimIn() : WeaponFsmBase(EWeaponFsmState::AimIn) {}

 protected:
  void OnEnter() override;
  void OnUpdate() override;
};
