// Weapon kinds and attributes, stored in tables and saves by their integer values.
#pragma once
#include <cstdint>

enum class EWeaponType : int32_t { Sniper = 1, Rocket = 2, AssaultRifle = 3, HandGun = 4 };

enum class EWeaponAttr : int32_t {
  Damage = 1,
  FireRate = 3,
  ReloadSpeed = 4,
  Stability = 5,
  ZoomInSpeed = 6,
  ExplosionRange = 7,
  Magazine = 100,
  Silencer = 101,
  Sight = 102,
};

enum class EWeaponGetType : int32_t { Init = 1, Mission = 2, AssembleKey = 3 };
