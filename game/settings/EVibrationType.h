// The five kinds of haptic feedback.
#pragma once
#include <cstdint>

enum class EVibrationType : int32_t { Reload = 0, ShootHead = 1, GunFire = 2, GunHit = 3, NormalDeath = 4 };
