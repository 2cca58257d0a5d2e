// The hub's rooms.
#pragma once
#include <cstdint>

enum class ERefugeBuild : int32_t { Lobby = 0, Weapon = 1, Creatures = 2, Refuges = 3 };
