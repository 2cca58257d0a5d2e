// Bus ids and payloads of the battle and the player's progress: kills, coins, gems, the
// mission to play next.
#pragma once
#include <cstdint>

#include "game/core/CoreEvents.h"
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"
#include "game/core/OrderedMap.h"

// A shared object: the kills of one battle, by character id (map order is kill order).
struct EdBattleDeathData : IEventData {
  OrderedMap<int32_t, int32_t> Zombies;
  OrderedMap<int32_t, int32_t> Refuges;
};

HG_EVENT_PAYLOAD(SyncBattleData, EdBattleDeathData);  // the battle's kills, at its end
HG_EVENT_NO_PAYLOAD(SyncCoin);
HG_EVENT_NO_PAYLOAD(SyncGem);
HG_EVENT_NO_PAYLOAD(NextMission);
// JumpMission (EventInt, the mission id) is declared in game/core/CoreEvents.h.
