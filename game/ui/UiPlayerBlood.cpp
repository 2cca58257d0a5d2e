/*
 * Each time it is enabled, the cell jumps to 0.75 alpha, fades to zero over FlashTime and then
 * removes itself.
 */
#include "game/ui/UiPlayerBlood.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/UiManager.h"

void UiPlayerBlood::PrefabAwake() {
  PrefabUi::PrefabAwake();
  IsAutoCanvasGroupAni = false;
}

void UiPlayerBlood::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _fade.kill();
  if (!CanvasGroup) return;
  CanvasGroup->setAlpha(0.75f);
  _fade = engine::UiTweens::fade(*CanvasGroup, 0.f, FlashTime).setUnscaled().onComplete([this] {
    if (IsActive) UiManager::Remove(this);
  });
}

void UiPlayerBlood::PrefabDisable() {
  // The completion callback captures this, so the fade ends with the showing.
  _fade.kill();
  PrefabUi::PrefabDisable();
}
