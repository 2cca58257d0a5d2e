/*
 * Runs the common take-out first, then plays the rifle's sound.
 */
#include "game/weapons/ArFsmEnterTakeOut.h"

#include "game/pool/PoolAudioMsg.h"

void ArFsmEnterTakeOut::OnEnter() {
  WeaponFsmEnterTakeOut::OnEnter();
  PoolAudioMsg::PlaySound2d("pksAr_take_out");
}
