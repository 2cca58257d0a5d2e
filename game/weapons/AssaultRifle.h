// AssaultRifle: the assault rifle. Held in the aim pose it fires by itself (AssaultRifleFsmPos):
// every shot is a sniper round at 400 units per second, a small scope kick and a random
// recoil kick of the view (up by RecoilV, sideways by RecoilH degrees). It swaps its magazine
// in one step and takes out with its own rattle.
#pragma once
#include "engine/app/StaticReset.h"
#include "game/core/EventData.h"
#include "game/weapons/WeaponControllerBase.h"

class AssaultRifle : public WeaponControllerBase {
 public:
  const char* typeName() const override { return "AssaultRifle"; }
  static constexpr float RoundSpeed = 400.f;
  // The recoil payload, reused for every shot.
  static inline EventVector2 recoil;
  static void ResetForTests() { recoil.Set(0.f, 0.f); }
  HG_STATIC_RESET(AssaultRifle, ResetForTests);

  void WeaponFire() override;
  void RequestReload() override { SetFsmTrigger(EWeaponFsmState::ReloadOpen); }
  void AniReloadCall() override { SetRunClip(StaticMaxClip); }

 protected:
  std::unique_ptr<WeaponFsmBase> CreateFsmHandler(EWeaponFsmState state) override;
};
