// ESceneObjType: the behaviour class of a stage item.
#pragma once
#include <cstdint>

enum class ESceneObjType : int32_t { Non = -1, Explosive = 0, Car = 1, Alarm = 2, ZombieExit = 3 };
