/*
 * Announces the weapon over the bus on entry, and hands the main camera over only on exit.
 */
#include "game/weapons/WeaponFsmEnterTakeOut.h"

#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponsEvents.h"

void WeaponFsmEnterTakeOut::OnEnter() {
  PoolAudioMsg::PlaySound2d("pksWeapon_take_out_weapon");
  EventSystemEx::Send<EGameEvent::CreateWeaponAimUi>(EventInt(_weapon->WeaponId));
  // Capacity goes first, then the rounds loaded: a magazine of 5 holding 3 sends 5 and 3.
  EventSystemEx::Send<EGameEvent::SyncRestBullets>(EdBulletMax(_weapon->StaticMaxClip, _weapon->RunClip()));
  EventSystemEx::Send<EGameEvent::WeaponFsmTake>(EventInt(_weapon->WeaponId));
  EventSystemEx::Send<EGameEvent::GunCameraState>(EventBool(true));
}

void WeaponFsmEnterTakeOut::OnExit() { EventSystemEx::Send<EGameEvent::MainCameraEnterWeapon>(); }
