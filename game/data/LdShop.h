// LdShop: the shop's offer lists ("GameDataSo/DataTable/LdShop"): coin offers, gem offers
// and an unused bullet list. Item 0 of the coin and gem lists is also the free amount the
// shop's reward-video buttons pay. Loaded once by LdCenter::Init.
#pragma once
#include <cstdint>
#include <vector>

#include "game/data/ECurrencyType.h"
#include "game/data/EShopRecommend.h"
#include "game/data/LocalDataSoBase.h"

struct ShopItemData {
  EShopRecommend ShopRecommend = EShopRecommend::Non;    // badge
  ::ECurrencyType ECurrencyType = ::ECurrencyType::Ads;  // how it is paid
  int32_t BuyPrice = 0;                                  // coins or gems it costs; for Usd offers the LdIap key of its price
  int32_t BuyCount = 0;                                  // coins or gems it gives
  template <typename V> void Visit(V& v) {
    v("ShopRecommend", ShopRecommend);
    v("ECurrencyType", ECurrencyType);
    v("BuyPrice", BuyPrice);
    v("BuyCount", BuyCount);
  }
};

class LdShop : public LocalDataSoBase {
 public:
  static constexpr const char* TypeName = "LdShop";
  const char* AssetTypeName() const override { return TypeName; }

  std::vector<ShopItemData> BulletDatum;
  std::vector<ShopItemData> CoinDatum;
  std::vector<ShopItemData> DiamondDatum;

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("BulletDatum", BulletDatum);
    v("CoinDatum", CoinDatum);
    v("DiamondDatum", DiamondDatum);
  }
};
