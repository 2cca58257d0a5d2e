// WeaponFsmAimPose: looking through the scope (single-shot weapons): the character under the crosshair
// is marked, and releasing the finger fires.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmAimPose : public WeaponFsmBase {
 public:
  WeaponFsmAimPose() : WeaponFsmBase(EWeaponFsmState::AimPose) {}

 protected:
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
};
