// WeaponControllerSniper1: sniper rifle 1; it loads round by round: each insert adds one bullet, and the action closes exactly when
// the magazine is full.
#pragma once
#include "game/weapons/WeaponControllerSniperBase.h"

class WeaponControllerSniper1 : public WeaponControllerSniperBase {
 public:
  const char* typeName() const override { return "WeaponControllerSniper1"; }
  void RequestReload() override;
  void AniReloadCall() override;
};
