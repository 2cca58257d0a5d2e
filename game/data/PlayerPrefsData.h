// PlayerPrefsData: the wallet's saved record (file "PlayerDataSo"): coins and gems. A first
// run starts from a copy of the packaged default "GameDataSo/PrefsData/PlayerDataSo".
#pragma once
#include <cstdint>

#include "game/data/LocalDataSoBase.h"

class PlayerPrefsData : public LocalSoPrefBase {
 public:
  static constexpr const char* TypeName = "PlayerPrefsData";
  const char* AssetTypeName() const override { return TypeName; }

  int32_t coin = 0;
  int32_t diamond = 0;
  int32_t versionCode = 0;  // carried in the record; not read by the game

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("coin", coin);
    v("diamond", diamond);
    v("versionCode", versionCode);
  }
};
