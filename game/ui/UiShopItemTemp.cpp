/*
 * Pays out coins or gems for a reward video: Awake reads the amount and shows it, and BtItem plays
 * the video and pays once the callback reports success.
 */
#include "game/ui/UiShopItemTemp.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/DottingMsg.h"
#include "game/battle/PlayerModel.h"
#include "game/data/DtLanguage.h"
#include "game/data/LdCenter.h"
#include "game/ui/UiCommonTips.h"

void UiShopItemTemp::Awake() {
  if (btItem) btItem->addListener([this] { BtItem(); });
  _number = 0;
  if (shotType != EShopType::ShopCurrency && LdCenter::LdShop) {
    const auto& offers = shotType == EShopType::ShopGold ? LdCenter::LdShop->CoinDatum : LdCenter::LdShop->DiamondDatum;
    // Only the first offer counts: a list of 500 and 1200 pays 500. With no table or an empty list
    // the amount stays 0.
    if (!offers.empty()) _number = offers.front().BuyCount;
  }
  if (tNumber) tNumber->setText(std::to_string(_number));
}

void UiShopItemTemp::BtItem() {
  if (shotType == EShopType::ShopCurrency) return;
  const bool gold = shotType == EShopType::ShopGold;
  // Copied for the callback, which captures no this and so does not depend on the button still
  // existing.
  const int32_t number = _number;
  AdsLogic::PlayAds(EAdsType::RewardVideo, gold ? EAdsSourceType::ShopFreeGold : EAdsSourceType::ShopFreeGem, [gold, number](bool ok) {
    // Recorded before the result is checked, so a failed video is counted too.
    DottingMsg::Dotting(gold ? EDottingType::shopFreeCoin : EDottingType::shopFreeGem);
    if (!ok) {
      UiCommonTips::OpenUi(DtLanguage::GetText("广告未准备好."), "");
      return;
    }
    if (gold)
      PlayerModel::AddGold("ShopFreeGold", number);
    else
      PlayerModel::AddGem("ShopFreeGem", number);
    UiCommonTips::OpenUi("GET x" + std::to_string(number), gold ? "top_status_icon_gold" : "top_status_icon_gem");
  });
}
