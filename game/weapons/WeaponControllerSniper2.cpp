/*
 * One reload event fills the magazine, whatever was left in it.
 */
#include "game/weapons/WeaponControllerSniper2.h"

void WeaponControllerSniper2::RequestReload() { SetFsmTrigger(EWeaponFsmState::ReloadOutOf); }

void WeaponControllerSniper2::AniReloadCall() { SetRunClip(StaticMaxClip); }
