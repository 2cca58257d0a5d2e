/*
 * Turns one entry of the shop data into a visible offer and carries out its purchase. Init copies
 * the entry into _data, and SetButtonInfo draws the price from it. A tap runs BtBuy, which builds
 * the tracking text and branches on the currency: a finished advert or a successful deduction
 * leads to GiveItem, a failed deduction to NotEnough. Init has to run before a tap, since until
 * then _data holds no offer from the table. The tracking text is static, so all offers share it
 * and it describes the last one tapped.
 */
#include "game/ui/UiShopItem.h"

#include <cstdio>
#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsLogic.h"
#include "game/battle/PlayerModel.h"
#include "game/data/LdCenter.h"
#include "game/pool/AtlasManager.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiTestShopCanvas.h"

namespace {
const char* CurrencyName(ECurrencyType c) {
  switch (c) {
    case ECurrencyType::Ads: return "Ads";
    case ECurrencyType::Gold: return "Gold";
    case ECurrencyType::Gem: return "Gem";
    case ECurrencyType::Usd: return "Usd";
  }
  // A value without a case of its own is reported as Ads.
  return "Ads";
}
}  // namespace

void UiShopItem::Awake() {
  if (btBuy) btBuy->addListener([this] { BtBuy(); });
}

void UiShopItem::Init(EShopType type, int32_t index) {
  if (type != EShopType::ShopGold && type != EShopType::ShopGem) throw std::out_of_range("_shopType");
  _shopType = type;
  _itemIndex = index;
  const bool gold = type == EShopType::ShopGold;
  const auto* offers = LdCenter::LdShop ? (gold ? &LdCenter::LdShop->CoinDatum : &LdCenter::LdShop->DiamondDatum) : nullptr;
  // A missing shop table or an index outside the list, such as 6 in a list of 6, gives a default
  // offer, so the rest of Init still has data to draw.
  _data = offers && index >= 0 && index < static_cast<int32_t>(offers->size()) ? (*offers)[index] : ShopItemData{};
  if (imgBk) imgBk->setSprite(AtlasManager::GetSprite(EAtlasType::Shop, gold ? "shop_frame_yellow" : "shop_frame_purple"));
  if (imgIcon) {
    // The picture follows the index: the third gold offer, index 2, uses "shop_img_gold_2".
    imgIcon->setSprite(AtlasManager::GetSprite(EAtlasType::Shop, (gold ? "shop_img_gold_" : "shop_img_gem_") + std::to_string(index)));
    imgIcon->setNativeSize();
  }
  if (objGood) objGood->setActive(_data.ShopRecommend == EShopRecommend::Good);
  if (objBestValue) objBestValue->setActive(_data.ShopRecommend == EShopRecommend::BestValue);
  if (txtNumber) txtNumber->setText(std::to_string(_data.BuyCount));
  SetButtonInfo();
}

void UiShopItem::SetButtonInfo() {
  // A real-money price names its currency in the text, so no icon is looked up and the icon's node
  // is hidden below.
  const engine::Sprite* icon = _data.ECurrencyType == ECurrencyType::Usd ? nullptr : AtlasManager::GetCurrencyIcon(_data.ECurrencyType);
  if (imgCurrency) {
    imgCurrency->setSprite(icon);
    imgCurrency->node().setActive(icon != nullptr);  // sized by the layout: it sits in the price bar
  }
  if (!txtPrice) return;
  switch (_data.ECurrencyType) {
    case ECurrencyType::Ads: txtPrice->setText("FREE"); break;
    case ECurrencyType::Gold:
    case ECurrencyType::Gem: txtPrice->setText(std::to_string(_data.BuyPrice)); break;
    case ECurrencyType::Usd: {
      const auto& iap = LdCenter::Iap();
      char buf[32];
      // Here BuyPrice is not an amount but the key of an entry in the Iap table, which holds the
      // real price. An unknown key shows "US $0.00".
      std::snprintf(buf, sizeof buf, "US $%.2f", iap.contains(_data.BuyPrice) ? iap.at(_data.BuyPrice).Price : 0.0);
      txtPrice->setText(buf);
      break;
    }
  }
}

void UiShopItem::BtBuy() {
  const char* currency = CurrencyName(_data.ECurrencyType);
  // Built before the branches because GiveItem and the gem deduction both use it. Offer 2, giving
  // 500 for gems, yields the section's name followed by "_2_Gem_500".
  _stringBuilder =
      std::string(EShopTypeName(_shopType)) + "_" + std::to_string(_itemIndex) + "_" + currency + "_" + std::to_string(_data.BuyCount);
  switch (_data.ECurrencyType) {
    case ECurrencyType::Ads:
      // GiveItem has nothing to give for this section, so no advert is played for it.
      if (_shopType == EShopType::ShopCurrency) return;
      // An advert-priced offer is given whatever the advert did.
      AdsLogic::PlayAds(EAdsType::Interstitial, _shopType == EShopType::ShopGem ? EAdsSourceType::InterGem : EAdsSourceType::ShopFreeGold,
                        [this](bool) { GiveItem(); });
      return;
    case ECurrencyType::Gold:
      // The gold deduction is tracked under a text of its own, section, currency and index without
      // the amount; the gem deduction below uses _stringBuilder.
      if (PlayerModel::TryDeductCoin(std::string(EShopTypeName(_shopType)) + "_" + currency + "_" + std::to_string(_itemIndex),
                                     _data.BuyPrice))
        GiveItem();
      else
        NotEnough("top_status_icon_gold");
      return;
    case ECurrencyType::Gem:
      if (PlayerModel::TryDeductGem(_stringBuilder, _data.BuyPrice))
        GiveItem();
      else
        NotEnough("top_status_icon_gem");
      return;
    case ECurrencyType::Usd: return;  // shown only: there is no purchase behind it
  }
}

void UiShopItem::NotEnough(const char* icon) {
  // The price in the tip; the shop page, which this offer is usually on, stays as it is.
  UiCommonTips::OpenUi("NEED x" + std::to_string(_data.BuyPrice), icon);
  UiTestShopCanvas::ShowUi();
}

// For an advert this runs from the PlayAds callback, so section, amount and tracking text are read
// as they stand at that moment, not as they were at the tap.
void UiShopItem::GiveItem() {
  switch (_shopType) {
    case EShopType::ShopGold:
      PlayerModel::AddGold(_stringBuilder, _data.BuyCount);
      UiCommonTips::OpenUi("GET x" + std::to_string(_data.BuyCount), "top_status_icon_gold");
      return;
    case EShopType::ShopGem:
      PlayerModel::AddGem(_stringBuilder, _data.BuyCount);
      UiCommonTips::OpenUi("GET x" + std::to_string(_data.BuyCount), "top_status_icon_gem");
      return;
    case EShopType::ShopCurrency: return;
  }
  throw std::out_of_range("_shopType");
}
