#include "game/flow/GameFsmLoadStage.h"

#include "game/core/EventSystemEx.h"

void GameFsmLoadStage::OnEnter() { EventSystemEx::Send(EGameEvent::GameFsmLoadStage); }
