// LdIap: the real-money price list ("GameDataSo/DataTable/LdIap"): shop item id → price and
// store product paths. The shop shows the price. Loaded once by LdCenter::Init.
#pragma once
#include <cstdint>
#include <string>

#include "game/core/OrderedMap.h"
#include "game/data/LocalDataSoBase.h"

struct IapPath {
  float Price = 0.f;  // US dollars
  std::string AndroidPath;
  std::string IosPath;
  template <typename V> void Visit(V& v) {
    v("Price", Price);
    v("AndroidPath", AndroidPath);
    v("IosPath", IosPath);
  }
};

class LdIap : public LocalDataSoBase {
 public:
  static constexpr const char* TypeName = "LdIap";
  const char* AssetTypeName() const override { return TypeName; }

  OrderedMap<int32_t, IapPath> IapPaths;

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("IapPaths", IapPaths);
  }
};
