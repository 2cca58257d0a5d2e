/*
 * Announces the end of the battle, then sends false to both the head panels and the gun camera.
 */
#include "game/flow/GameFsmBattleEnd.h"

#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/ui/UiEvents.h"

void GameFsmBattleEnd::OnEnter() {
  EventSystemEx::Send<EGameEvent::GameFsmBattleEnd>();
  EventSystemEx::Send<EGameEvent::SyncUiHeadState>(EventBool(false));
  EventSystemEx::Send<EGameEvent::GunCameraState>(EventBool(false));
}
