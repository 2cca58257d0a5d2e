/*
 * Starts the loading clip at the reload speed and reports the count when it ends.
 */
#include "game/weapons/WeaponFsmReloadRocket.h"

#include <string>

#include "game/core/EventSystemEx.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponFsmReloadSpeed.h"
#include "game/weapons/WeaponSounds.h"
#include "game/weapons/WeaponsEvents.h"

void WeaponFsmReloadRocket::OnEnter() {
  _weapon->SetAniSpeed(WeaponFsmReloadSpeed(_weapon));
  PoolAudioMsg::PlaySound2d(WeaponSoundKey(_weapon->WeaponId, "reload"));
}

// Sent on exit because AniReloadCall fills the magazine during the clip.
void WeaponFsmReloadRocket::OnExit() { EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(_weapon->RunClip())); }
