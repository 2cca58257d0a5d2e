/*
 * Loads one round per event of the insert clip, and the bullet count itself decides when the
 * action closes.
 */
#include "game/weapons/WeaponControllerSniper1.h"

#include <string>

#include "engine/app/Log.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponSounds.h"
#include "game/weapons/WeaponsEvents.h"

void WeaponControllerSniper1::RequestReload() { SetFsmTrigger(EWeaponFsmState::ReloadOpen); }

void WeaponControllerSniper1::AniReloadCall() {
  // The insert clip loops; a late event after the magazine is full adds nothing.
  if (runClip >= StaticMaxClip) return;
  PlayWeaponVibration();
  SetRunClip(runClip + 1);
  EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(runClip));
  PoolAudioMsg::PlaySound2d(WeaponSoundKey(WeaponId, "reload_insert"));
  engine::Log::debug("Weapon", "round inserted: ", runClip, "/", StaticMaxClip);
  // With StaticMaxClip 5 and 3 rounds left, two events give 4 and 5, and the second one asks for
  // ReloadClose; the check at the top then ignores later events.
  if (runClip == StaticMaxClip) SetFsmTrigger(EWeaponFsmState::ReloadClose);
}
