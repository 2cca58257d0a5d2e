// WeaponControllerSniperBase: what the three sniper rifles share. A shot spends a bullet,
// sends a round through the exact centre of the scope, kicks the scope camera and flashes
// at the muzzle; the fitted silencer is shown by its level.
#pragma once
#include <vector>

#include "game/weapons/WeaponControllerBase.h"

class WeaponControllerSniperBase : public WeaponControllerBase {
 public:
  float bulletForce = 400.f;             // round speed, units per second
  std::vector<engine::Node*> Silencers;  // one model per silencer level, in level order

  void SetWeaponPartObj() override;
  void WeaponFire() override;
  // The kick of one shot with the weapon's current attributes.
  static struct AimCameraShakeInfo ShotShake();
};
