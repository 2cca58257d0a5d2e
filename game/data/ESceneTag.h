// ESceneTag: the battle scenes a stage can be played in; the scene to load is the one named
// after the value ("S1", "Gas", ...). Non loads no scene.
#pragma once
#include <cstdint>

enum class ESceneTag : int32_t { Non = 0, S1 = 1, Gas = 2, S3 = 3, S4 = 4, S5 = 5, Repairs = 6, Dock = 7 };
