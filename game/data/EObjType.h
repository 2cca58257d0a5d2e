// EObjType: the kind of a stage item, from its table row (objType). Picks the guide card's
// title and the "ObjIcon" + name icon.
#pragma once
#include <cstdint>

enum class EObjType : int32_t { Other = 0, Zombie = 1, Refuge = 2, Alarm = 3, Explosive = 4, Stronghold = 5 };

// The kind's name ("Other" for a value outside the enum).
inline const char* EObjTypeName(EObjType t) {
  static const char* const kNames[] = {"Other", "Zombie", "Refuge", "Alarm", "Explosive", "Stronghold"};
  const auto i = static_cast<int32_t>(t);
  return i >= 0 && i < 6 ? kNames[i] : kNames[0];
}
