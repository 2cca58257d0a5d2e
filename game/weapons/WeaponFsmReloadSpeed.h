// The reload animation speed the reload states use: that of the weapon enabled last (the
// weapon model's current weapon), or the weapon's own when there is none.
#pragma once
#include "game/data/WeaponModel.h"
#include "game/weapons/WeaponControllerBase.h"

inline float WeaponFsmReloadSpeed(const WeaponControllerBase* weapon) {
  const WeaponControllerBase* cur = WeaponModel::CurWeapon();
  return cur ? cur->ReloadSpeed : weapon->ReloadSpeed;
}
