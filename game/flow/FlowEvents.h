// Bus ids of the game's flow machine: one per state change the rest of the game follows,
// and the quit.
#pragma once
#include "game/core/EventPayload.h"

HG_EVENT_NO_PAYLOAD(GameFsmAddMsg);
HG_EVENT_NO_PAYLOAD(GameFsmRefuges);
HG_EVENT_NO_PAYLOAD(GameLobbyScout);
HG_EVENT_NO_PAYLOAD(GameFsmBattling);
HG_EVENT_NO_PAYLOAD(GameFsmLoadStage);
HG_EVENT_NO_PAYLOAD(GameFsmBattleEnter);
HG_EVENT_NO_PAYLOAD(GameFsmBattleEnd);
HG_EVENT_NO_PAYLOAD(GameFsmBattleClear);
HG_EVENT_NO_PAYLOAD(SyncEnvironment);  // a stage scene is in place
HG_EVENT_NO_PAYLOAD(ApplicationQuit);
HG_EVENT_NO_PAYLOAD(GameBattleSettlement);
HG_EVENT_NO_PAYLOAD(GameFsmBattleReady);
