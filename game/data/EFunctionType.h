// EFunctionType: the hub functions that open as the player progresses; keys of the
// configuration's FunctionOpenMission.
#pragma once
#include <cstdint>

enum class EFunctionType : int32_t { Guns = 0, Shop = 1, Dna = 2, Refuge = 3 };
