// WeaponFsmIdleInspect: the idle fidget; a press on the aim area still raises the scope (a drag ends it,
// see the controller's touch handling).
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmIdleInspect : public WeaponFsmBase {
 public:
  WeaponFsmIdleInspect() : WeaponFsmBase(EWeaponFsmState::IdleInspect) {}

 protected:
  void OnUpdate() override;
};
