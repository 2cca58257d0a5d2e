#include "game/flow/GameFsmBattleEnd.h"

#include "game/core/EventSystemEx.h"

void GameFsmBattleEnd::OnEnter() {
  EventSystemEx::Send(EGameEvent::GameFsmBattleEnd);
  EventSystemEx::Send(EGameEvent::SyncUiHeadState, EventBool(false));
  EventSystemEx::Send(EGameEvent::GunCameraState, EventBool(false));
}
