/*
 * A single reload event sets the full count, even from a part-used magazine.
 */
#include "game/weapons/WeaponControllerSniper3.h"

void WeaponControllerSniper3::RequestReload() { SetFsmTrigger(EWeaponFsmState::ReloadOutOf); }

void WeaponControllerSniper3::AniReloadCall() { SetRunClip(StaticMaxClip); }
