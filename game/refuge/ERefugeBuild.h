// The hub's rooms and the payload that moves the view between them.
#pragma once
#include <cstdint>

#include "game/core/EventData.h"

enum class ERefugeBuild : int32_t { Lobby = 0, Weapon = 1, Creatures = 2, Refuges = 3 };

struct EdRefugeBuild : IEventData {
  explicit EdRefugeBuild(ERefugeBuild buildType) : BuildType(buildType) {}
  ERefugeBuild BuildType;
};
