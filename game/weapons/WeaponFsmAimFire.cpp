#include "game/weapons/WeaponFsmAimFire.h"

#include <string>

#include "engine/app/Random.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmAimFire::OnEnter() {
  PoolAudioMsg::PlaySound2d("pks" + std::to_string(_weapon->WeaponId) + "shoot");
  MainTaskProcessor::AppendOneAction([] { PoolAudioMsg::PlaySound2d("pksWeapon_casing-sound"); }, engine::Random::range(0.25f, 0.85f));
  _weapon->WeaponFire();
}
