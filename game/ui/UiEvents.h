// Bus ids of the screens: the head panel, the language, the mission banner.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

HG_EVENT_PAYLOAD(SyncUiHeadState, EventBool);
HG_EVENT_NO_PAYLOAD(ChangeLanguage);
HG_EVENT_NO_PAYLOAD(ShowUiMission);
HG_EVENT_NO_PAYLOAD(GuideFinish);  // the tutorial card was closed
