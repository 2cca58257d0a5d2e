/*
 * Reports presses, releases and drags on the aim area as SyncTouchState messages and turns the
 * view on a drag. Pointer events and the desktop aim key share Press and Release, so both pass the
 * same state and finger checks.
 */
#include "game/input/UiDownUp.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/GameFsm.h"
#include "game/input/InputManager.h"
#include "game/input/TouchTrigger.h"
#include "game/weapons/WeaponsEvents.h"

bool UiDownUp::Shown() {
  for (UiDownUp* area : _areas) {
    if (!area->isActiveAndEnabled()) continue;
    auto* rect = area->node().getComponent<engine::RectTransform>();
    if (!rect) continue;
    // What a finger on the button's middle would press: the button itself, or a part of it.
    const engine::Graphic* g = engine::UiSystem::raycast(rect->localToScreenPoint(rect->localRect().center()));
    // The hit graphic may be a child of the button, so its parents are climbed until the area's
    // own node is met. No hit, or a root reached without a match, moves on to the next area.
    for (const engine::Node* n = g ? &g->node() : nullptr; n; n = n->parent())
      if (n == &area->node()) return true;
  }
  return false;
}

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
  // Checked before PublishFrame: with no view to turn, this frame's movement is left for
  // InputManager's own update.
  if (!GameFsm::UiDownUpState() || !OnDragAction) return;
  InputManager::PublishFrame();  // this frame's movement, before the view turns by it
  OnDragAction();
}
