/*
 * Passes 0 to the controller's bullet switch once, on entry.
 */
#include "game/weapons/WeaponFsmReloadRocketNull.h"

#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmReloadRocketNull::OnEnter() { _weapon->AniSetBulletObj(0); }
