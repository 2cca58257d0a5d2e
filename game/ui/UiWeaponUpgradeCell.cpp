/*
 * Runs one attribute offer from display to purchase. Init picks the payment kind by index, fetches
 * the offer and sets the state, which decides what is visible and which presses count. BtUpLevel
 * takes coins at once or waits for the reward video, and both ways end in UpgradeFinish, which
 * announces the new level and switches to the check mark. The offer data stays as Init fetched it,
 * so the values after a purchase are worked out here.
 */
#include "game/ui/UiWeaponUpgradeCell.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/DottingMsg.h"
#include "game/battle/PlayerModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtLanguage.h"
#include "game/pool/AtlasManager.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiTestShopCanvas.h"
#include "game/weapons/WeaponsEvents.h"

namespace {
// Converts before dividing, since whole-number division would give 0 for any value below max: 30
// of 120 gives 0.25. A max of zero or less gives an empty bar.
float Ratio(int32_t value, int32_t max) { return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.f; }

void Fill(engine::Slider* s, float to) {
  if (!s) return;
  // Ends an earlier fill of the same slider first, so two tweens never pull it to different
  // values. The new one is unscaled and keeps running when the game's time scale is changed.
  engine::Tweens::killTarget(s);
  engine::UiTweens::value(*s, to, UiWeaponUpgradeCell::BarTime).setUnscaled();
}

void Show(engine::Node* n, bool on) {
  if (n) n->setActive(on);
}

std::string NameLine(const std::string& name, int32_t value) { return name + " <color=#E3CB73>" + std::to_string(value) + "</color>"; }
}  // namespace

void UiWeaponUpgradeCell::Awake() {
  auto press = [this] { BtUpLevel(); };
  if (btCoin) btCoin->addListener(press);
  if (btFree) btFree->addListener(press);
}

void UiWeaponUpgradeCell::Init(int32_t index) {
  _waiting = false;
  // Index 0 is the coin offer and every other index a reward-video offer, so the order of the
  // cells decides how they are paid.
  _weaponUpgradeType = index == 0 ? WeaponModel::EWeaponUpgradeType::Coin : WeaponModel::EWeaponUpgradeType::Rv;
  attrInfo = WeaponModel::GetAttrUp(_weaponUpgradeType);
  if (!attrInfo) {
    SetState(EState::Max);
    return;
  }
  // Bars start empty without notifying listeners, so that UpdateInfo fills them up from zero.
  if (slCur) slCur->setValueWithoutNotify(0.f);
  if (slNext) slNext->setValueWithoutNotify(0.f);
  // The state must be set before UpdateInfo, which chooses what to write by _curState.
  SetState(_weaponUpgradeType == WeaponModel::EWeaponUpgradeType::Coin ? EState::UpCoin : EState::UpFree);
  if (imgIcon) imgIcon->setSprite(AtlasManager::GetSprite(EAtlasType::UiWeapon, attrInfo->AttrName));
  UpdateInfo();
}

void UiWeaponUpgradeCell::SetState(EState state) {
  _curState = state;
  switch (state) {
    // Hides the whole cell; the other states switch the node on again, so a cell hidden once can
    // return with a later Init.
    case EState::Max: node().setActive(false); break;
    case EState::UpCoin:
      node().setActive(true);
      Show(objUpCoin, true);
      Show(objUpInfo, true);
      if (slNext) Show(&slNext->node(), true);
      Show(objUpFree, false);
      Show(objRight, false);
      break;
    case EState::UpFree:
      node().setActive(true);
      Show(objUpInfo, true);
      Show(objUpFree, true);
      if (slNext) Show(&slNext->node(), true);
      Show(objUpCoin, false);
      Show(objRight, false);
      break;
    // slNext is left as it is; it already aims at the upgraded value that slCur now fills up to.
    case EState::Right:
      node().setActive(true);
      Show(objRight, true);
      Show(objUpInfo, false);
      Show(objUpCoin, false);
      Show(objUpFree, false);
      break;
  }
}

void UiWeaponUpgradeCell::UpdateInfo() {
  if (!attrInfo) return;
  if (tName) tName->setText(NameLine(attrInfo->AttrName, attrInfo->CurAttrValue));
  switch (_curState) {
    case EState::UpCoin:
      if (tUpValue) tUpValue->setText("+ " + std::to_string(attrInfo->UpAttrValue));
      if (auto* coin = dynamic_cast<WeaponUpAttrInfoCoin*>(attrInfo.get()); coin && tPrice)
        tPrice->setText(std::to_string(coin->ExpendCoin));
      SetSlider();
      break;
    case EState::UpFree:
      if (tUpValue) tUpValue->setText("+ " + std::to_string(attrInfo->UpAttrValue));
      SetSlider();
      break;
    case EState::Right: Fill(slCur, Ratio(attrInfo->CurAttrValue, attrInfo->MaxAttrValue)); break;
    case EState::Max: break;
  }
}

// Needs a non-null attrInfo, which UpdateInfo has checked. With a current value of 40, an upgrade
// of 10 and a maximum of 100, slCur goes to 0.4 and slNext to 0.5.
void UiWeaponUpgradeCell::SetSlider() {
  Fill(slCur, Ratio(attrInfo->CurAttrValue, attrInfo->MaxAttrValue));
  Fill(slNext, Ratio(attrInfo->CurAttrValue + attrInfo->UpAttrValue, attrInfo->MaxAttrValue));
}

void UiWeaponUpgradeCell::BtUpLevel() {
  // Drops presses without an offer, while a video is pending, and after the purchase, when the
  // state is Right.
  if (!attrInfo || _waiting || (_curState != EState::UpCoin && _curState != EState::UpFree)) return;
  if (_weaponUpgradeType == WeaponModel::EWeaponUpgradeType::Rv) {
    // Set before the call, so that a callback arriving at once can still clear it. A failed video
    // leaves the state unchanged and the offer can be tried again.
    _waiting = true;
    AdsLogic::PlayAds(EAdsType::RewardVideo, EAdsSourceType::RvWeaponUpAttr, [this](bool ok) {
      _waiting = false;
      DottingMsg::Dotting(EDottingType::WeaponUpgradeAttr);
      if (ok)
        UpgradeFinish();
      else
        UiCommonTips::OpenUi(DtLanguage::GetText("广告未准备好."), "");
    });
    return;
  }
  const auto* coin = dynamic_cast<const WeaponUpAttrInfoCoin*>(attrInfo.get());
  const int32_t price = coin ? coin->ExpendCoin : 0;
  if (PlayerModel::TryDeductCoin("WeaponGradeUpAttr", price)) {
    UpgradeFinish();
    return;
  }
  UiCommonTips::OpenUi("NEED x" + std::to_string(price), "top_status_icon_gold");
  UiTestShopCanvas::ShowUi();
}

void UiWeaponUpgradeCell::UpgradeFinish() {
  if (!attrInfo) return;
  // Sends the level reached, not the step: a CurLevel of 2 sends 3.
  EventSystemEx::Send<EGameEvent::WeaponUpAttr>(EdWeaponUpgradeAttribute(attrInfo->WeaponId, attrInfo->AttrType, attrInfo->CurLevel + 1));
  SetState(EState::Right);
  // attrInfo still holds the values from before the upgrade, so UpdateInfo would print the old
  // number; the new one is added up here, 40 and 10 giving 50.
  const int32_t value = attrInfo->CurAttrValue + attrInfo->UpAttrValue;
  if (tName) tName->setText(NameLine(attrInfo->AttrName, value));
  Fill(slCur, Ratio(value, attrInfo->MaxAttrValue));
  UiCommonTips::OpenUi("LEVEL UP!", "");
}
