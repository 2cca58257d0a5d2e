// WeaponControllerRocket: the rocket launcher. It reloads one rocket at a time (the rocket
// model shows again); its rocket shot joins with the launcher's own flight and blast.
#pragma once
#include "game/weapons/WeaponControllerBase.h"

class WeaponControllerRocket : public WeaponControllerBase {
 public:
  const char* typeName() const override { return "WeaponControllerRocket"; }
  void RequestReload() override { SetFsmTrigger(EWeaponFsmState::ReloadRocket); }
  void AniReloadCall() override { SetRunClip(StaticMaxClip); }

 protected:
  void PrefabEnable() override;
};
