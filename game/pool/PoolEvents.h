// Bus ids of the pooled audio: a music or a sound by name.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

HG_EVENT_PAYLOAD(PlayMusic, EventString);  // "Refuge" plays pkBgm_Refuge
HG_EVENT_PAYLOAD(PlaySound, EventString);  // a sound template key
