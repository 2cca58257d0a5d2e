// AssaultRifle: the assault rifle. It swaps its magazine in one step and takes out with its
// own rattle; its automatic fire in the aim pose joins with its own state handler.
#pragma once
#include "game/weapons/WeaponControllerBase.h"

class AssaultRifle : public WeaponControllerBase {
 public:
  const char* typeName() const override { return "AssaultRifle"; }
  void RequestReload() override { SetFsmTrigger(EWeaponFsmState::ReloadOpen); }
  void AniReloadCall() override { SetRunClip(StaticMaxClip); }

 protected:
  std::unique_ptr<WeaponFsmBase> CreateFsmHandler(EWeaponFsmState state) override;
};
