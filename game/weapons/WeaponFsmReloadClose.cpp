/*
 * Sets the closing speed, sends the bullet count again and plays the sound, all on entry; the
 * magazine was filled before this state was asked for.
 */
#include "game/weapons/WeaponFsmReloadClose.h"

#include <string>

#include "game/core/EventSystemEx.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponFsmReloadSpeed.h"
#include "game/weapons/WeaponSounds.h"
#include "game/weapons/WeaponsEvents.h"

void WeaponFsmReloadClose::OnEnter() {
  _weapon->SetAniSpeed(WeaponFsmReloadSpeed(_weapon));
  EventSystemEx::Send<EGameEvent::SyncBullets>(EventInt(_weapon->RunClip()));
  PoolAudioMsg::PlaySound2d(WeaponSoundKey(_weapon->WeaponId, "reload_close"));
}
