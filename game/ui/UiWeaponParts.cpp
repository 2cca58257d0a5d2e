/*
 * Shows the part offer that WeaponModel gives and sells it for coins. Init loads the offer into
 * the static _upInfo and must run before a press can buy anything; UpgradeFinish then takes the
 * price and announces the bought level through WeaponUpAttr. The offer is not reloaded after a
 * purchase, so the next one appears with the next Init.
 */
#include "game/ui/UiWeaponParts.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/PlayerModel.h"
#include "game/core/EventSystemEx.h"
#include "game/pool/AtlasManager.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiTestShopCanvas.h"
#include "game/weapons/WeaponsEvents.h"

void UiWeaponParts::Awake() {
  if (btClick) btClick->addListener([this] { UpgradeFinish(); });
}

void UiWeaponParts::Init() {
  _bought = false;
  _upInfo = WeaponModel::GetUpgradePart();
  // With no offer, texts, price and icon keep what they last showed; only the groups and the
  // button change.
  if (!_upInfo) {
    if (cgCanUp) cgCanUp->setAlpha(0.f);
    if (cgUnUp) cgUnUp->setAlpha(1.f);
    if (btClick) btClick->setInteractable(false);
    return;
  }
  if (cgUpInfo) cgUpInfo->setAlpha(1.f);
  // Zero alpha hides the check mark while its node stays active; UpgradeFinish sets it back to
  // opaque white.
  if (imgRight) imgRight->setColor(engine::Vec4(1.f, 1.f, 1.f, 0.f));
  if (cgCanUp) cgCanUp->setAlpha(1.f);
  if (cgUnUp) cgUnUp->setAlpha(0.f);
  if (btClick) btClick->setInteractable(true);
  _attrType = static_cast<EWeaponAttr>(_upInfo->PartData.attrType);
  if (tCoin) tCoin->setText(std::to_string(_upInfo->Coin));
  // Only the magazine adds numbers to its texts: a title "Mag" at level 2 becomes "Mag 2", and the
  // value is appended directly to the description.
  if (_attrType == EWeaponAttr::Magazine) {
    if (tTitle) tTitle->setText(_upInfo->PartData.title + " " + std::to_string(_upInfo->Level));
    if (tInfo) tInfo->setText(_upInfo->PartData.des + std::to_string(_upInfo->Value));
  } else {
    if (tTitle) tTitle->setText(_upInfo->PartData.title);
    if (tInfo) tInfo->setText(_upInfo->PartData.des);
  }
  if (imgIcon) {
    imgIcon->setSprite(AtlasManager::GetSprite(EAtlasType::UiWeapon, _upInfo->Icon));
    imgIcon->setNativeSize();
  }
}

void UiWeaponParts::UpgradeFinish() {
  // One purchase per offer: the bought part shows its check mark until the screen reopens.
  if (!_upInfo || _bought) return;
  // A refused payment returns before _bought is set, so the same offer can be pressed again after
  // the shop visit.
  if (!PlayerModel::TryDeductCoin("WeaponGradeUpAttr", _upInfo->Coin)) {
    UiCommonTips::OpenUi("NEED x" + std::to_string(_upInfo->Coin), "top_status_icon_gold");
    UiTestShopCanvas::ShowUi();
    return;
  }
  _bought = true;
  if (cgUpInfo) cgUpInfo->setAlpha(0.f);
  if (imgRight) imgRight->setColor(engine::Vec4(1.f));
  if (btClick) btClick->setInteractable(false);
  EventSystemEx::Send<EGameEvent::WeaponUpAttr>(EdWeaponUpgradeAttribute(_upInfo->WeaponId, _attrType, _upInfo->Level));
}
