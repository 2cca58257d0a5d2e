/*
 * Fills the gun screen from WeaponModel and keeps its tabs, gun slots and attribute rows in step
 * with the selected type and gun. PrefabAwake collects the cells; after that, enabling the panel,
 * a type change or an equip event updates the current type or id and then runs the Init methods
 * that read them. InitWeaponAttr comes last and also announces the gun through
 * SyncShowWeaponModel, so the hub changes its model.
 */
#include "game/refuge/UiGunsPanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtGuns.h"
#include "game/data/WeaponModel.h"
#include "game/refuge/RefugeEvents.h"
#include "game/refuge/UiWeaponAttrCell.h"
#include "game/refuge/UiWeaponMenuCell.h"
#include "game/refuge/UiWeaponShowItem.h"
#include "game/ui/UiManager.h"

namespace {
// Takes direct children only, in child order, and skips those without a T. That order decides
// which type, slot or attribute a cell gets. A null root gives an empty list.
template <typename T> void Collect(engine::Node* root, std::vector<T*>& out) {
  out.clear();
  if (!root) return;
  for (auto& c : root->children())
    if (T* cell = c->getComponent<T>()) out.push_back(cell);
}
}  // namespace

void UiGunsPanel::ShowUi() { UiManager::AddFunctionFull("pkUiGunsPanel"); }

void UiGunsPanel::PrefabAwake() {
  PrefabUi::PrefabAwake();
  Collect(tfAttrs, _lsWeaponAttrs);
  Collect(tfWeaponTag, _lsWeaponTags);
  Collect(tfWeapons, _lsWeaponItems);
  for (auto* t : _lsWeaponTags) t->Awake();
  for (auto* s : _lsWeaponItems) s->Awake();
  if (btExit) btExit->addListener([this] { BtExit(); });
}

void UiGunsPanel::ResetForTests() {
  _lsWeaponAttrs.clear();
  _lsWeaponTags.clear();
  _lsWeaponItems.clear();
  _curWeaponType = EWeaponType::Sniper;
  _curWeaponId = -1;
}

void UiGunsPanel::onDestroy() {
  // The cells go with the screen.
  _lsWeaponAttrs.clear();
  _lsWeaponTags.clear();
  _lsWeaponItems.clear();
  PrefabUi::onDestroy();
}

void UiGunsPanel::PrefabEnable() {
  PrefabUi::PrefabEnable();
  // BtExit sets this flag and then ignores further presses; without the reset, a panel enabled
  // again could not be left.
  _leaving = false;
  _curWeaponType = MissionModel::CurWeaponType();
  _curWeaponId = WeaponModel::CurEquipId(_curWeaponType);
  // With no equipped id (-1) the cells keep what they showed before.
  if (_curWeaponId == -1) return;
  InitWeaponTags();
  InitWeaponCell();
  InitWeaponAttr();
}

void UiGunsPanel::PrefabEvent() {
  AddEventEx<EGameEvent::UiChangeWeaponType, &UiGunsPanel::ChangeWeaponType>(this);
  AddEventEx<EGameEvent::WeaponEquip, &UiGunsPanel::EsWeaponEquip>(this);
}

void UiGunsPanel::PrefabShow() {
  PrefabUi::PrefabShow();
  EventSystemEx::Send<EGameEvent::SyncPlayerRotationState>(EventBool(true));
}

void UiGunsPanel::BtExit() {
  if (_leaving) return;
  _leaving = true;
  UiManager::Remove(this);
  EventSystemEx::Send<EGameEvent::ChangeRefugeRoom>(EdRefugeBuild(ERefugeBuild::Lobby));
}

void UiGunsPanel::ChangeWeaponType(const EdWeaponType& e) {
  _curWeaponType = e.WeaponType;
  _curWeaponId = WeaponModel::CurEquipId(_curWeaponType);
  InitWeaponTags();
  InitWeaponCell();
  InitWeaponAttr();
}

void UiGunsPanel::EsWeaponEquip(const EventInt& e) {
  // Every tab and slot follows the change, then the room shows the new gun.
  for (auto* t : _lsWeaponTags) t->OnWeaponEquip(e.Value);
  for (auto* s : _lsWeaponItems) s->OnWeaponEquip(e.Value);
  _curWeaponId = e.Value;
  InitWeaponAttr();
}

void UiGunsPanel::InitWeaponTags() {
  if (tWeaponType) tWeaponType->setText(WeaponModel::GetTypeName(_curWeaponType));
  const auto& types = WeaponModel::WeaponTypes();
  // Stops at the shorter list: with 4 tabs and 3 types, the fourth tab is left untouched.
  for (size_t i = 0; i < _lsWeaponTags.size() && i < types.size(); ++i) _lsWeaponTags[i]->Init(types[i], _curWeaponType);
}

void UiGunsPanel::InitWeaponCell() {
  for (size_t i = 0; i < _lsWeaponItems.size(); ++i) _lsWeaponItems[i]->Init(static_cast<int32_t>(i), _curWeaponType);
}

void UiGunsPanel::InitWeaponAttr() {
  if (tWeaponName) tWeaponName->setText(DtGuns::Datum().contains(_curWeaponId) ? DtGuns::GetData(_curWeaponId).name : std::string());
  const std::vector<WeaponShowAttrInfo> list = WeaponModel::GetAttrInfo(_curWeaponId);
  // Rows beyond the list get null: with 5 rows and 3 entries, rows 3 and 4 do. The pointers aim
  // into the local list, so they are valid only during this call.
  for (size_t i = 0; i < _lsWeaponAttrs.size(); ++i) _lsWeaponAttrs[i]->Init(i < list.size() ? &list[i] : nullptr);
  EventSystemEx::Send<EGameEvent::SyncShowWeaponModel>(EventInt(_curWeaponId));
}
