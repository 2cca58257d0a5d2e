/*
 * Gives the rifle its own handlers for two weapon states, leaving the others to the base, and
 * extends the common shot with random recoil, a round and a muzzle flash.
 */
#include "game/weapons/AssaultRifle.h"

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "game/camera/AimCamera.h"
#include "game/core/EventSystemEx.h"
#include "game/weapons/ArFsmEnterTakeOut.h"
#include "game/weapons/AssaultRifleFsmPos.h"
#include "game/weapons/WeaponsEvents.h"

std::unique_ptr<WeaponFsmBase> AssaultRifle::CreateFsmHandler(EWeaponFsmState state) {
  if (state == EWeaponFsmState::EnterTakeOut) return std::make_unique<ArFsmEnterTakeOut>();
  if (state == EWeaponFsmState::AimPose) return std::make_unique<AssaultRifleFsmPos>();
  return WeaponControllerBase::CreateFsmHandler(state);
}

void AssaultRifle::WeaponFire() {
  WeaponControllerBase::WeaponFire();
  // The level is checked first so that ZombiesForLog is not run on each shot when debug logging is
  // off.
  if (engine::Log::level() >= engine::LogLevel::Debug) engine::Log::debug("Weapon", "rifle shot; zombies at", ZombiesForLog());
  const float v = engine::Random::range(RecoilV.x, RecoilV.y);
  const float h = engine::Random::range(RecoilH.x, RecoilH.y);
  recoil.Set(v, h);
  EventSystemEx::Send<EGameEvent::FireRecoil>(recoil);
  // With a CameraField of 60 the shake gets 56 and 60; an AttrStabilityPos of 0.5 is passed as
  // 0.1.
  FireRound(RoundSpeed, AimCameraShakeInfo(CameraField - 4.f, CameraField, 0.1f, AttrStabilityTime, AttrStabilityPos * 0.2f,
                                           engine::Vec3(0.f), 0.1f, AttrStabilityTime));
  SpawnMuzzleFlash();
}
