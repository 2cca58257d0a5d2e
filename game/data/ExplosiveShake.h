// ExplosiveShake: how hard an explosion shakes one target (the battle screen, the gun camera
// or the main camera); held by LdConfig::ExplosiveShakes under EExplosiveShake.
#pragma once
#include <cstdint>

#include "engine/app/Math.h"

enum class EExplosiveShake : int32_t { UiBattle = 0, GunCamera = 1, MainCamera = 2 };

struct ExplosiveShake {
  engine::Vec3 StrengthPos{0.f};       // positional shake strength
  engine::Vec3 StrengthRotation{0.f};  // rotational shake strength
  int32_t Vibrato = 0;
  template <typename V> void Visit(V& v) {
    v("StrengthPos", StrengthPos);
    v("StrengthRotation", StrengthRotation);
    v("Vibrato", Vibrato);
  }
};
