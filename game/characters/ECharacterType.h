// ECharacterType: what kind of character an object is; zombies and refugees are registered
// by the character registry, the others are not.
#pragma once
#include <cstdint>

enum class ECharacterType : int32_t { Non = 0, ZombieNormal = 1, ZombieBose = 2, Refugee = 3, Gunmen = 4, Scientist = 5 };

// Throws std::out_of_range for a value above Scientist (or below Non).
void CheckCharacterType(ECharacterType type);
inline bool IsZombieType(ECharacterType t) { return t == ECharacterType::ZombieNormal || t == ECharacterType::ZombieBose; }
