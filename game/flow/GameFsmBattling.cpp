#include "game/flow/GameFsmBattling.h"

#include "game/core/EventSystemEx.h"

void GameFsmBattling::OnEnter() {
  EventSystemEx::Send(EGameEvent::PlayMusic, EventString("Scene"));
  EventSystemEx::Send(EGameEvent::SyncPlayerRotationState, EventBool(true));
  EventSystemEx::Send(EGameEvent::GameFsmBattling);
  EventSystemEx::Send(EGameEvent::ChangeFps);
}
