// AssaultRifleFsmPos: the assault rifle's aim pose: automatic fire while the finger stays down,
// one round per fire interval; lifting the finger lowers the sight at once. The time to the
// next shot carries over between aim poses, so pressing again never fires faster than the
// interval (the first shot of a new pose comes when the rest of the interval has run down).
// An empty magazine fires nothing and reloads. The rifle marks nobody under the crosshair.
// The part of a frame beyond a shot counts towards the next, so the rate holds at any frame rate.
#pragma once
#include "game/weapons/WeaponFsmBase.h"

class AssaultRifleFsmPos : public WeaponFsmBase {
 public:
  AssaultRifleFsmPos() : WeaponFsmBase(EWeaponFsmState::AimPose) {}
  float timeDown = 0.f;  // seconds until the next shot

  // One step of automatic fire over dt seconds (the frame's work).
  void Step(float dt);
  void Fire();
  void PlaySound();

 protected:
  void OnUpdate() override;
};
