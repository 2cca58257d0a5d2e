/*
 * A hook on StageItemObjBase asks for a panel cell, and the callback ties item and panel to each
 * other once the cell exists. From then on the panel places itself above its anchor in each late
 * update, until it is destroyed or disabled. Both sides hold a pointer to the other, so
 * PrefabDisable has to clear both.
 */
#include "game/ui/UiSceneObjHeadPanel.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EObjType.h"
#include "game/pool/AtlasManager.h"
#include "game/stage/StageItemObjBase.h"
#include "game/ui/UiManager.h"

void UiSceneObjHeadPanel::InstallStageItemHooks() {
  StageItemObjBase::CreateHeadPanelHook = [](StageItemObjBase& item) {
    if (!UiManager::UIHeadRoot()) return;
    StageItemObjBase* who = &item;
    UiManager::AddBasicCell("pkUiSceneObjHeadPanel", UiManager::UIHeadRoot(), item.CurGamePrefab, [who](PrefabObject* obj) {
      auto* panel = dynamic_cast<UiSceneObjHeadPanel*>(obj);
      if (!panel) return;
      if (!who->IsActive || who->IsDead || who->HeadPanel()) {  // gone (or served) while its panel was being made
        panel->DestroyPanel();
        return;
      }
      panel->Init(*who, who->HeadPanelAnchor());
      who->SetHeadPanel(panel);
    });
  };
}

void UiSceneObjHeadPanel::PrefabAwake() {
  PrefabUi::PrefabAwake();
  _rectTransform = node().getComponent<engine::RectTransform>();
}

void UiSceneObjHeadPanel::Init(StageItemObjBase& stageItemObj, engine::Node* tfHead) {
  _stageItemObj = &stageItemObj;
  _tfHead = tfHead ? tfHead : &stageItemObj.node();
  if (imgIcon)
    imgIcon->setSprite(AtlasManager::GetSprite(EAtlasType::UiCommonAtlas, std::string("ObjIcon") + EObjTypeName(stageItemObj.ObjType())));
  _isShow = true;
  // Placed now instead of at the next late update, so the panel does not start out wherever its
  // node happened to be.
  Place();
}

void UiSceneObjHeadPanel::onLateUpdate() {
  if (!IsActive || !_isShow) return;
  Place();
}

void UiSceneObjHeadPanel::Place() {
  if (_tfHead && _rectTransform) UiManager::PlaceOverWorld(*_rectTransform, _tfHead->position() + V3Up);
}

void UiSceneObjHeadPanel::DestroyPanel() {
  if (CanvasGroup) CanvasGroup->setAlpha(0.f);
  _isShow = false;
  // A panel that is already inactive is not removed a second time.
  if (IsActive) UiManager::Remove(this);
}

void UiSceneObjHeadPanel::PrefabDisable() {
  _isShow = false;
  // The item's pointer is cleared only while it still names this panel, so another panel given to
  // the item keeps its place.
  if (_stageItemObj && _stageItemObj->HeadPanel() == this) _stageItemObj->SetHeadPanel(nullptr);
  _stageItemObj = nullptr;
  _tfHead = nullptr;
  PrefabUi::PrefabDisable();
}
