/*
 * Opens the upgrade page and, separately, the 3D weapon object behind it, then moves the game on
 * when the page is closed. The two load independently: the object sets itself to the equipped
 * rifle on arrival, while the page initialises its part offer and attribute cells whenever it is
 * enabled. The object pointer and its request flag are static, so repeated ShowUi calls share one
 * object.
 */
#include "game/ui/UiWeaponUpgradePanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/core/QmTools.h"
#include "game/data/WeaponModel.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolItemMsg.h"
#include "game/ui/ObjWeaponUpgrade.h"
#include "game/ui/UiCommonCurrency.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiWeaponParts.h"
#include "game/ui/UiWeaponUpgradeCell.h"

void UiWeaponUpgradePanel::ShowUi() {
  UiManager::AddFunctionFull("pkUiWeaponUpgradePanel");
  const int32_t rifle = WeaponModel::CurEquipId(EWeaponType::Sniper);
  // An object that is still active is only set to the current rifle; an inactive one is requested
  // again from the pool.
  if (_objWeaponUp && _objWeaponUp->IsActive) {
    _objWeaponUp->Init(rifle);
    return;
  }
  if (_objRequested) return;  // on its way: it sets itself up when it is ready
  _objRequested = true;
  PoolItemMsg::GetObj("pkObjWeaponUpgrade", nullptr, nullptr, nullptr, [](PrefabObject* obj) {
    _objRequested = false;
    _objWeaponUp = dynamic_cast<ObjWeaponUpgrade*>(obj);
    // The equipped rifle is read again on arrival, so a change made while the object was loading
    // is respected.
    if (_objWeaponUp) _objWeaponUp->Init(WeaponModel::CurEquipId(EWeaponType::Sniper));
  });
}

void UiWeaponUpgradePanel::ResetForTests() {
  _objWeaponUp = nullptr;
  _objRequested = false;
  TfChild.clear();
  ObjWeaponUpgrade::ResetForTests();
}

void UiWeaponUpgradePanel::PrefabAwake() {
  PrefabUi::PrefabAwake();
  if (btClose) btClose->addListener([this] { BtClose(); });
  // Child order matters: the position in attrs becomes the index given to Init, which makes the
  // first cell the coin offer.
  attrs.clear();
  if (tfAttrCells)
    for (auto& c : tfAttrCells->children())
      if (auto* cell = c->getComponent<UiWeaponUpgradeCell>()) {
        cell->Awake();
        attrs.push_back(cell);
      }
  if (uiWeaponParts) uiWeaponParts->Awake();
  // The list is static, so without clearing it would keep node pointers from an earlier instance.
  TfChild.clear();
  if (aniRoot)
    for (auto& c : aniRoot->children()) TfChild.push_back(c.get());
}

void UiWeaponUpgradePanel::PrefabEnable() {
  PrefabUi::PrefabEnable();
  _leaving = false;
  if (tfCurrency) UiCommonCurrency::OpenUi(tfCurrency, CurGamePrefab, ECommonCurrency::Coin);
  if (uiWeaponParts) uiWeaponParts->Init();
  for (size_t i = 0; i < attrs.size(); ++i) attrs[i]->Init(static_cast<int32_t>(i));
}

void UiWeaponUpgradePanel::PrefabShow() {
  PrefabUi::PrefabShow();
  QmTools::TweenOutBack(TfChild, 0.18f, 0.03f, engine::Ease::OutBack);
}

void UiWeaponUpgradePanel::BtClose() {
  // A second press would otherwise call BattleWin again; PrefabEnable resets the flag for the next
  // visit.
  if (_leaving) return;
  _leaving = true;
  UiManager::Remove(this);
  GameFsm::BattleWin();
  EventSystemEx::Send<EGameEvent::MainCameraChangeMask>(EventInt(static_cast<int32_t>(GameLayer::MainCameraMask)));
}
