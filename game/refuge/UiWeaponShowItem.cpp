/*
 * Binds a slot to a gun by type and index, paints it for one of three states, and equips its gun
 * when pressed. Init and OnWeaponEquip choose the state and UpdateState does the painting. BtClick
 * does not repaint the slot itself: it tells the model, then sends WeaponEquip, and the slot
 * changes when OnWeaponEquip is called.
 */
#include "game/refuge/UiWeaponShowItem.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventSystemEx.h"
#include "game/data/WeaponModel.h"
#include "game/pool/AtlasManager.h"
#include "game/weapons/WeaponsEvents.h"

void UiWeaponShowItem::PressBounce(engine::Node& node) {
  // A bounce still running is killed first, or two tweens would drive the same scale. The halving
  // applies to the current scale, while the return ends at 1 whatever the start.
  engine::Tweens::killTarget(&node);
  node.setLocalScale(node.localScale() * 0.5f);
  engine::Tweens::scale(node, engine::Vec3(1.f), 1.f).setEase(engine::Ease::OutElastic).setUnscaled();
}

void UiWeaponShowItem::Awake() {
  if (btClick) btClick->addListener([this] { BtClick(); });
}

void UiWeaponShowItem::Init(int32_t index, EWeaponType type) {
  _index = index;
  _weaponId = WeaponModel::GetWeaponIdByIndex(type, index);
  if (_weaponId == -1) {
    _eState = EState::None;
  } else {
    _eState = _weaponId == WeaponModel::CurEquipId(type) ? EState::Equip : EState::UnEquip;
    if (icon) icon->setSprite(AtlasManager::GetSprite(EAtlasType::WeaponIcon, std::to_string(_weaponId)));
  }
  UpdateState();
}

void UiWeaponShowItem::OnWeaponEquip(int32_t weaponId) {
  // An empty slot stays empty whichever gun was equipped.
  if (_weaponId == -1) return;
  _eState = _weaponId == weaponId ? EState::Equip : EState::UnEquip;
  UpdateState();
}

void UiWeaponShowItem::UpdateState() {
  if (btClick) btClick->setInteractable(_eState != EState::None);
  // Hidden images are made transparent rather than deactivated, so every state must set the colour
  // again.
  const engine::Vec4 white(1.f), clear(1.f, 1.f, 1.f, 0.f);
  switch (_eState) {
    case EState::Equip:
      if (icon) icon->setColor(white);
      if (imgBk) {
        imgBk->setColor(white);
        imgBk->setSprite(AtlasManager::GetSprite(EAtlasType::UiCommonAtlas, "character_lv_bar_green"));
      }
      if (imgUseTag) imgUseTag->setColor(white);
      if (imgBorder) imgBorder->setColor(engine::Vec4(0.f, 0.f, 0.f, 1.f));
      break;
    case EState::UnEquip:
      if (icon) icon->setColor(white);
      if (imgBk) {
        imgBk->setColor(white);
        imgBk->setSprite(AtlasManager::GetSprite(EAtlasType::UiCommonAtlas, "character_lv_bar_blue"));
      }
      if (imgUseTag) imgUseTag->setColor(clear);
      if (imgBorder) imgBorder->setColor(ImgBorderColorUnUse);
      break;
    case EState::None:
      if (icon) icon->setColor(clear);
      if (imgBk) imgBk->setColor(clear);
      if (imgUseTag) imgUseTag->setColor(clear);
      if (imgBorder) imgBorder->setColor(ImgBorderColorNone);
      break;
  }
}

void UiWeaponShowItem::BtClick() {
  if (_eState == EState::None) return;
  PressBounce(node());
  // A press on the equipped gun bounces but neither equips nor sends anything.
  if (_eState != EState::UnEquip) return;
  // The model is told before the event goes out, so listeners run after the equip call.
  WeaponModel::Equip(_weaponId);
  EventSystemEx::Send<EGameEvent::WeaponEquip>(EventInt(_weaponId));
}
