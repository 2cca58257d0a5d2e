/*
 * Shows one weapon type's tab and turns a press on it into a UiChangeWeaponType event. Init stores
 * the type that BtClick sends and OnWeaponEquip compares against, so it has to run before either
 * means anything. A press leaves the tab's own state as it was; the look changes through Init or
 * SetState.
 */
#include "game/refuge/UiWeaponMenuCell.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtGuns.h"
#include "game/data/WeaponModel.h"
#include "game/pool/AtlasManager.h"
#include "game/refuge/UiWeaponShowItem.h"
#include "game/weapons/WeaponsEvents.h"

void UiWeaponMenuCell::Awake() {
  if (btClick) btClick->addListener([this] { BtClick(); });
}

void UiWeaponMenuCell::Init(EWeaponType type, EWeaponType selected) {
  _weaponType = type;
  const int32_t id = WeaponModel::CurEquipId(type);
  // With no gun equipped the icons keep their earlier sprite, since there is no id to look one up
  // by.
  if (id == -1) {
    SetState(EState::None);
    return;
  }
  SetIcons(id);
  SetState(type == selected ? EState::Select : EState::UnSelect);
}

void UiWeaponMenuCell::SetIcons(int32_t weaponId) {
  const engine::Sprite* icon = AtlasManager::GetSprite(EAtlasType::WeaponIcon, std::to_string(weaponId));
  if (imgIcon1) imgIcon1->setSprite(icon);
  if (imgIcon2) imgIcon2->setSprite(icon);
}

void UiWeaponMenuCell::SetState(EState state) {
  _state = state;
  if (btClick) btClick->setInteractable(state != EState::None);
  // The enum value is the list index, so UnSelect (1) turns on lsState[1] and turns off the rest.
  for (size_t i = 0; i < lsState.size(); ++i)
    if (lsState[i]) lsState[i]->setActive(static_cast<int32_t>(i) == static_cast<int32_t>(state));
}

void UiWeaponMenuCell::BtClick() {
  if (_state != EState::UnSelect) return;
  UiWeaponShowItem::PressBounce(node());
  EdWeaponType e;
  e.WeaponType = _weaponType;
  EventSystemEx::Send<EGameEvent::UiChangeWeaponType>(e);
}

void UiWeaponMenuCell::OnWeaponEquip(int32_t weaponId) {
  // The contains test comes first so that GetType is never asked about an id the gun table lacks.
  if (DtGuns::Datum().contains(weaponId) && DtGuns::GetType(weaponId) == _weaponType) SetIcons(weaponId);
}
