// WeaponControllerRocket: the rocket launcher. A shot sends a RocketProjectile from the scope
// along the view at bulletForce and kicks the scope like a sniper shot; the rocket in the
// tube goes with it and shows again when the reload loads the next one (one rocket at a
// time). Picking up rockets starts a reload.
#pragma once
#include "engine/app/StaticReset.h"
#include "game/weapons/WeaponControllerBase.h"

class WeaponControllerRocket : public WeaponControllerBase {
 public:
  const char* typeName() const override { return "WeaponControllerRocket"; }

  float bulletForce = 400.f;  // launch speed, units per second
  // The blast radius of the launcher initialised last.
  static inline float RocketRadius = 8.f;
  static void ResetForTests() { RocketRadius = 8.f; }
  HG_STATIC_RESET(WeaponControllerRocket, ResetForTests);

  void InitWeaponData() override;
  void WeaponFire() override;
  void RequestReload() override { SetFsmTrigger(EWeaponFsmState::ReloadRocket); }
  void AniReloadCall() override { SetRunClip(StaticMaxClip); }

 protected:
  void PrefabEnable() override;
  void PrefabEvent() override;

 private:
  void EsGetRocketBullet() { SetFsmTrigger(EWeaponFsmState::ReloadRocket); }
};
