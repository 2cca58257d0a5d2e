/*
 * Plays the sounds of a shot and hands the shot itself to the weapon, once per entry.
 */
#include "game/weapons/WeaponFsmAimFire.h"

#include <string>

#include "engine/app/Random.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponSounds.h"

void WeaponFsmAimFire::PlayShotSounds(int32_t weaponId) {
  PoolAudioMsg::PlaySound2d(WeaponSoundKey(weaponId, "shoot"));
  // The delayed action captures nothing, so it does not depend on the weapon still being there.
  MainTaskProcessor::AppendOneAction([] { PoolAudioMsg::PlaySound2d("pksWeapon_casing-sound"); }, engine::Random::range(0.25f, 0.85f));
}

void WeaponFsmAimFire::OnEnter() {
  PlayShotSounds(_weapon->WeaponId);
  _weapon->WeaponFire();
}
