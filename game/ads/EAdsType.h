// The kinds of advert the game asks for, the formats of the ad network, and why an advert
// is requested (the source's enum name goes to analytics with every ad event).
#pragma once
#include <cstdint>

enum class EAdsType : int32_t { Interstitial = 0, RewardVideo = 1 };

enum class EAdsMediationType : int32_t { Non = 0, Interstitial = 1, Rewarded = 2, Banner = 3, MRecAd = 4 };

enum class EAdsSourceType : int32_t {
  InterTest = 0,
  InterGameWin = 1,
  InterGameStop = 2,
  InterGameFailed = 3,
  InterRestart = 4,
  InterBattleOver = 5,
  RvTest = 6,
  RvGameWin = 7,
  RvGamingGetBullet = 8,
  RvAddMagazine = 9,
  ShopFreeGold = 10,
  ShopFreeGem = 11,
  ShopFreeRpgBullet = 12,
  ShopGoldRpgBullet = 13,
  ShopGemRpgBullet = 14,
  InterGem = 15,
  RvWeaponUpAttr = 16,
};
inline constexpr int32_t kAdsSourceTypeCount = 17;

// The source's name ("InterBattleOver"); "" outside the range.
const char* AdsSourceTypeName(EAdsSourceType type);
