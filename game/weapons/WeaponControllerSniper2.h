// WeaponControllerSniper2: sniper rifle 2; it swaps the whole magazine in one step.
#pragma once
#include "game/weapons/WeaponControllerSniperBase.h"

class WeaponControllerSniper2 : public WeaponControllerSniperBase {
 public:
  const char* typeName() const override { return "WeaponControllerSniper2"; }
  void RequestReload() override;
  void AniReloadCall() override;
};
