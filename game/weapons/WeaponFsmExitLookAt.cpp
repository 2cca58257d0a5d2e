/*
 * Entry starts the end sequence, which the controller itself carries out.
 */
#include "game/weapons/WeaponFsmExitLookAt.h"

#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmExitLookAt::OnEnter() { _weapon->GameOverLookAt(); }
