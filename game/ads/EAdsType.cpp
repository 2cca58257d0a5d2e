/*
 * Maps an advert's source to the text sent with ad events, by using the enum's number as a table
 * index.
 */
#include "game/ads/EAdsType.h"

const char* AdsSourceTypeName(EAdsSourceType type) {
  // Must keep the order of EAdsSourceType: 5 gives "InterBattleOver", while 17 is past the end and
  // gives "".
  static const char* const kNames[kAdsSourceTypeCount] = {
      "InterTest",        "InterGameWin",      "InterGameStop", "InterGameFailed", "InterRestart", "InterBattleOver",   "RvTest",
      "RvGameWin",        "RvGamingGetBullet", "RvAddMagazine", "ShopFreeGold",    "ShopFreeGem",  "ShopFreeRpgBullet", "ShopGoldRpgBullet",
      "ShopGemRpgBullet", "InterGem",          "RvWeaponUpAttr"};
  const auto i = static_cast<int32_t>(type);
  return (i >= 0 && i < kAdsSourceTypeCount) ? kNames[i] : "";
}
