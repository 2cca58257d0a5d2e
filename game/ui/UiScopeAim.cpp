#include "game/ui/UiScopeAim.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/camera/GameMainCamera.h"

void UiScopeAim::PrefabAwake() {
  PrefabUi::PrefabAwake();
  IsAutoCanvasGroupAni = false;
  if (crosshair) crosshair->getComponentsInChildren<engine::Graphic>(_lines);
}

void UiScopeAim::PrefabEnable() {
  PrefabUi::PrefabEnable();
  Colour(false);
}

void UiScopeAim::PrefabUpdate() {
  const bool onTarget = GameMainCamera::CurLockCharacter() != nullptr;
  if (onTarget != _onTarget) Colour(onTarget);
}

void UiScopeAim::Colour(bool onTarget) {
  _onTarget = onTarget;
  for (engine::Graphic* g : _lines) g->setColor(onTarget ? targetColor : normalColor);
}
