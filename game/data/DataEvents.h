// Bus ids the models of game/data handle.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

HG_EVENT_PAYLOAD(SetCreatureRedState, EventInt);  // a zombie kind's description was opened
