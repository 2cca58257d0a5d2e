/*
 * Waits for a press while a random countdown runs towards the fidget.
 */
#include "game/weapons/WeaponFsmIdle.h"

#include <limits>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmIdle::OnEnter() {
  // Undoes the zoom or reload speed an earlier state left behind.
  _weapon->SetAniSpeed(1.f);
  _countdown = engine::Random::range(8.f, 15.f);
}

void WeaponFsmIdle::OnUpdate() {
  switch (_weapon->CurTouchState) {
    case ETouchState::DownAim: _weapon->SetFsmTrigger(EWeaponFsmState::AimIn); break;
    case ETouchState::Non:
    case ETouchState::Up:
      // A finger on the background pauses the countdown without resetting it.
      _countdown -= engine::Time::deltaTime();
      if (_countdown <= 0.f) {
        _weapon->SetFsmTrigger(EWeaponFsmState::IdleInspect);
        // Keeps the fidget from being asked for again during this stay.
        _countdown = std::numeric_limits<float>::max();
      }
      break;
    default: break;  // a press on the background does not start aiming
  }
}
