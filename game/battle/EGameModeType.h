// EGameModeType: the four ways a mission is played, stored in each stage definition.
// The mode's logic template is "pkLgcGm" followed by the name.
#pragma once
#include <cstdint>

enum class EGameModeType : int32_t { Non = 0, ZombieClear = 1, ZombieSiege = 2, RefugeeSiege = 3, RefugeeProtect = 4 };
