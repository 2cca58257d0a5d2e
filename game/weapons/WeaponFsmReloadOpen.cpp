/*
 * Only sets the pace and plays the sound; the rounds are added later by AniReloadCall.
 */
#include "game/weapons/WeaponFsmReloadOpen.h"

#include <string>

#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponFsmReloadSpeed.h"
#include "game/weapons/WeaponSounds.h"

void WeaponFsmReloadOpen::OnEnter() {
  _weapon->SetAniSpeed(WeaponFsmReloadSpeed(_weapon));
  PoolAudioMsg::PlaySound2d(WeaponSoundKey(_weapon->WeaponId, "reload_open"));
}
