/*
 * Turns pointer events on the background into SyncTouchState messages and view turns. Presses and
 * releases depend on the Battling state and the finger count, while drags pass in whatever state
 * the game is.
 */
#include "game/input/TouchTrigger.h"

#include "engine/input/Input.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/core/QmTools.h"
#include "game/flow/GameFsm.h"
#include "game/input/InputManager.h"
#include "game/weapons/WeaponsEvents.h"

bool TouchTrigger::SingleTouch() {
  if (!QmTools::IsMobile()) return true;
  int down = 0;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (!engine::Input::touch(i).ended()) ++down;
  // Ended touches are not counted, so lifting the only finger gives 0 and its release passes; with
  // two others still down the result is 2 and it is held back.
  return down <= 1;
}

void TouchTrigger::onPointerDown(const engine::PointerEventData&) {
  if (GameFsm::CurEGameState() == EGameFsmState::Battling && SingleTouch() && MissionModel::CurWeaponType() == EWeaponType::Sniper)
    EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownBack));
}

void TouchTrigger::onPointerUp(const engine::PointerEventData&) {
  // Unlike the press, the release is reported for every weapon type, not just the sniper rifle.
  if (GameFsm::CurEGameState() == EGameFsmState::Battling && SingleTouch())
    EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Up));
}

void TouchTrigger::onBeginDrag(const engine::PointerEventData&) {
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Drag));
}

void TouchTrigger::onDrag(const engine::PointerEventData&) {
  InputManager::PublishFrame();  // this frame's movement, before the view turns by it
  if (OnDragAction) OnDragAction();
}

void TouchTrigger::onPointerExit(const engine::PointerEventData&) { _borderType = ETouchBorderType::Non; }
