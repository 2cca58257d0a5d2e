#include "game/flow/GameFsmBattleEnter.h"

#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"

namespace {
char kTouchOp;
}

void GameFsmBattleEnter::OnCreate() {
  // Made once for the whole run; the handler acts only while BattleEnter is current.
  EventSystemEx::Register(EGameEvent::SyncTouchState, EventSystemEx::PayloadHandler::Bind(this, &kTouchOp, [](void*, IEventData& data) {
                            if (GameFsm::CurEGameState() != EGameFsmState::BattleEnter) return;
                            if (static_cast<EdTouchState&>(data).TouchState == ETouchState::DownAim) GameFsm::Batting();
                          }));
}

void GameFsmBattleEnter::OnEnter() {
  EventSystemEx::Send(EGameEvent::SyncUiHeadState, EventBool(true));
  EventSystemEx::Send(EGameEvent::GameFsmBattleEnter);
  EventSystemEx::Send(EGameEvent::ShowUiMission);
}
