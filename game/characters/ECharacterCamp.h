// ECharacterCamp: the side a character is on (zombies are rivals, refugees amicable).
#pragma once
#include <cstdint>

enum class ECharacterCamp : int32_t { Rival = 0, Amicable = 1 };
