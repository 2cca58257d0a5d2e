#include "game/input/UiDownUp.h"

#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/input/InputManager.h"
#include "game/input/TouchTrigger.h"
#include "game/weapons/WeaponsEvents.h"

void UiDownUp::Press() {
  if (GameFsm::UiDownUpState() && TouchTrigger::SingleTouch())
    EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
}

void UiDownUp::Release() {
  if (GameFsm::UiDownUpState() && TouchTrigger::SingleTouch())
    EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Up));
}

void UiDownUp::onPointerDown(const engine::PointerEventData&) { Press(); }
void UiDownUp::onPointerUp(const engine::PointerEventData&) { Release(); }

void UiDownUp::onBeginDrag(const engine::PointerEventData&) {
  if (GameFsm::UiDownUpState()) EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::Drag));
}

void UiDownUp::onDrag(const engine::PointerEventData&) {
  if (!GameFsm::UiDownUpState() || !OnDragAction) return;
  InputManager::PublishFrame();  // this frame's movement, before the view turns by it
  OnDragAction();
}
