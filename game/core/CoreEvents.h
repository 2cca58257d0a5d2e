// Bus ids that game/core itself sends: the developer switches' jump to a mission (the
// mission model and the hub's board follow it).
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

HG_EVENT_PAYLOAD(JumpMission, EventInt);  // the mission id to play next
