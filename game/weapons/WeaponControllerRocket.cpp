#include "game/weapons/WeaponControllerRocket.h"

#include "engine/scene/Node.h"

void WeaponControllerRocket::PrefabEnable() {
  WeaponControllerBase::PrefabEnable();
  if (objBullet) objBullet->setActive(true);
}
