// ETouchState: the player's current touch as the touch areas report it to the weapon.
#pragma once
#include <cstdint>

enum class ETouchState : int32_t { Non = 0, DownAim = 1, DownBack = 2, Up = 3, Drag = 4 };
