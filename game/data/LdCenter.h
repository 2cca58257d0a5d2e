// LdCenter: holds the three configuration assets for the whole run and reads the start-up
// tables. The Init state calls LdCenter::Init() first, then ModelCenter::Init().
#pragma once
#include <cstdint>
#include <memory>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/LdConfig.h"
#include "game/data/LdIap.h"
#include "game/data/LdShop.h"

class LdCenter {
 public:
  // Loads LdIap, LdShop and LdConfig, then reads the tables DtZombie, DtStageItem,
  // DtSceneItem and DtLanguage, in that order. Answers the first missing or unreadable one;
  // the game cannot start without them.
  static ContentStatus Init();

  static std::shared_ptr<::LdConfig> LdConfig;
  static std::shared_ptr<::LdShop> LdShop;
  // The price list: shop item id → price and store paths.
  static const OrderedMap<int32_t, IapPath>& Iap();

  static void ResetForTests();
  HG_STATIC_RESET(LdCenter, ResetForTests);

 private:
  static std::shared_ptr<LdIap> _iap;
};
