// EShopType: which currency a shop section or free button is about (both: ShopCurrency).
#pragma once
#include <cstdint>

enum class EShopType : int32_t { ShopGold = 0, ShopGem = 1, ShopCurrency = 2 };

inline const char* EShopTypeName(EShopType t) {
  switch (t) {
    case EShopType::ShopGold: return "ShopGold";
    case EShopType::ShopGem: return "ShopGem";
    case EShopType::ShopCurrency: return "ShopCurrency";
  }
  return "ShopCurrency";
}
