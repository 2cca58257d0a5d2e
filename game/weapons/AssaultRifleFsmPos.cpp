#include "game/weapons/AssaultRifleFsmPos.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponFsmAimFire.h"

void AssaultRifleFsmPos::OnUpdate() { Step(engine::Time::deltaTime()); }

void AssaultRifleFsmPos::Step(float dt) {
  if (_weapon->CurTouchState == ETouchState::Up) {
    _weapon->SetFsmTrigger(EWeaponFsmState::AimOut);
    return;
  }
  timeDown -= dt;
  if (timeDown <= 0.f) Fire();
}

void AssaultRifleFsmPos::Fire() {
  if (_weapon->RunClip() > 0) {
    _weapon->WeaponFire();
    // The part of the frame past the shot counts towards the next one, so the rifle keeps its
    // interval on average whatever the frame rate (one shot a frame at most).
    timeDown = std::max(timeDown + _weapon->FireRate, 0.f);
    PlaySound();
  }
  if (_weapon->RunClip() <= 0) _weapon->RequestReload();
}

void AssaultRifleFsmPos::PlaySound() { WeaponFsmAimFire::PlayShotSounds(_weapon->WeaponId); }
