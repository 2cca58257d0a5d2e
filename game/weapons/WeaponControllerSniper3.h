// WeaponControllerSniper3: sniper rifle 3; it swaps the whole magazine in one step.
#pragma once
#include "game/weapons/WeaponControllerSniperBase.h"

class WeaponControllerSniper3 : public WeaponControllerSniperBase {
 public:
  const char* typeName() const override { return "WeaponControllerSniper3"; }
  void RequestReload() override;
  void AniReloadCall() override;
};
