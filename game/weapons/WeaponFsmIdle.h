// WeaponFsmIdle: held, not aiming. A press on the aim area raises the scope; after 8 to 15 s without
// one the weapon plays its fidget once (the timer restarts on the next entry).
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class WeaponFsmIdle : public WeaponFsmBase {
 public:
  WeaponFsmIdle() : WeaponFsmBase(EWeaponFsmState::Idle) {}

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  float _countdown = 0.f;
};
