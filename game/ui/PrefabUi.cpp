/*
 * Drives a pooled screen through its life: awake finds the components and follows the language,
 * enable copies the create data, sorts the canvas and starts the fade-in, and disable starts the
 * fade-out. Both fades share one tween, whose completion calls UiShow or UiHide.
 */
#include "game/ui/PrefabUi.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/GamePrefabObject.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiManager.h"

void PrefabUi::PrefabAwake() {
  CanvasGroup = node().getComponent<engine::FadeGroup>();
  CurCanvas = node().getComponent<engine::Canvas>();
  IsAutoCanvasGroupAni = CanvasGroup != nullptr;
  engine::UiSystem::prepareTouch(node());
  // Made once per instance and kept: screens follow the language for their whole life.
  EventSystemEx::Register<EGameEvent::ChangeLanguage>(EventSystemEx::EventHandler::Of<&PrefabUi::EsChangeLanguage>(this));
  // Runs the override once now, since the event only reports later changes.
  ChangeLanguage();
}

void PrefabUi::onDestroy() {
  EventSystemEx::UnRegister<EGameEvent::ChangeLanguage>(EventSystemEx::EventHandler::Of<&PrefabUi::EsChangeLanguage>(this));
  // The fade's callbacks capture this object and its group, so the tween must not outlive them.
  _canvasTween.kill();
  PrefabObject::onDestroy();
}

void PrefabUi::PrefabEnable() {
  // If the create data has another type, Data keeps its previous values.
  if (auto* d = CreateDataAs<PrefabCreateUiData>()) Data = *d;
  if (CurCanvas) {
    CurCanvas->setOverrideSorting(true);
    CurCanvas->setSortingLayerName(UiManager::SortingLayerName(Data.UiSortingLayer));
    CurCanvas->setSortingOrder(Data.OderLayer);
  }
  PrefabShow();
  // A page opened over another page hides the one below.
  if (Data.UiType == EUiType::Full && CurGamePrefab && CurGamePrefab->Info.LogicParent) {
    // Only the direct logic parent is hidden, and only when it is a full page too; a pop-up leaves
    // it visible.
    if (auto* below = dynamic_cast<PrefabUi*>(CurGamePrefab->Info.LogicParent->PrefabBase))
      if (below->Data.UiType == EUiType::Full) below->PrefabHide();
  }
}

void PrefabUi::PrefabDisable() { PrefabHide(); }

void PrefabUi::ResetShowUi() {
  if (IsActive) PrefabShow();
}

void PrefabUi::SetCanvasGroupState(bool state) {
  // Without a fade group this returns at once, so UiShow and UiHide are not called from here.
  if (!IsAutoCanvasGroupAni || !CanvasGroup) return;
  // Stops the running fade so that two tweens never drive the same alpha.
  _canvasTween.kill();
  engine::FadeGroup* group = CanvasGroup;
  auto get = [group] { return group->alpha(); };
  auto set = [group](float a) { group->setAlpha(a); };
  if (state) {
    group->setAlpha(0.f);
    // Input stays off until the fade-in completes, after UiShow has run.
    group->setReceivesInput(false);
    _canvasTween = engine::Tweens::floatTo(group, &node(), get, set, 1.f, ShowFadeTime).setUnscaled().onComplete([this, group] {
      UiShow();
      group->setReceivesInput(true);
    });
  } else {
    group->setReceivesInput(false);
    _canvasTween = engine::Tweens::floatTo(group, &node(), get, set, 0.f, HideFadeTime).setUnscaled().onComplete([this] { UiHide(); });
  }
}
