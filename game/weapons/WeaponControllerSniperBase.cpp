/*
 * Turns a shot into a bullet spent, a round, a kick and a flash, in that order, and picks the
 * silencer model.
 */
#include "game/weapons/WeaponControllerSniperBase.h"

#include "engine/scene/Node.h"
#include "game/camera/AimCamera.h"
#include "game/data/WeaponModel.h"

void WeaponControllerSniperBase::SetWeaponPartObj() {
  const int32_t level = WeaponModel::GetLevelAttribute(WeaponId, EWeaponAttr::Silencer);
  if (level <= 0) return;  // as authored
  // Levels start at 1 and indices at 0: level 2 shows Silencers[1] and hides the others, and a
  // level past the list hides them all.
  for (size_t i = 0; i < Silencers.size(); ++i)
    if (Silencers[i]) Silencers[i]->setActive(static_cast<int32_t>(i) + 1 == level);
}

AimCameraShakeInfo WeaponControllerSniperBase::ShotShake() {
  return AimCameraShakeInfo(15.f, CameraField, 0.1f, AttrStabilityTime, AttrStabilityPos, engine::Vec3(0.f), 0.1f, AttrStabilityTime);
}

void WeaponControllerSniperBase::WeaponFire() {
  WeaponControllerBase::WeaponFire();
  FireRound(bulletForce, ShotShake());
  SpawnMuzzleFlash();
}
