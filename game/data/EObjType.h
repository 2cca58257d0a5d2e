// EObjType: the kind of a stage item, from its table row (objType). Picks the guide card's
// title and the "ObjIcon" + name icon.
#pragma once
#include <cstdint>

enum class EObjType : int32_t { Other = 0, Zombie = 1, Refuge = 2, Alarm = 3, Explosive = 4, Stronghold = 5 };
