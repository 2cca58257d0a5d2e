// EDottingType: the fixed names of tracked events; the enum name is what is sent.
#pragma once
#include <cstdint>

enum class EDottingType : int32_t {
  ads_rv_request_user = 0,
  ads_rv_request = 1,
  ads_rv_failed = 2,
  ads_rv_succeed = 3,
  ShowRV = 4,
  ads_rv2inter_request = 5,
  ads_inter_request_user = 6,
  ads_inter_failed = 7,
  ads_inter_succeed = 8,
  ShowInter = 9,
  safari_rv2inter_succeed = 10,
  ShowBanner = 11,
  ShowMRec = 12,
  FirstEnter = 13,
  battleEnter = 14,
  battleWin = 15,
  battleFail = 16,
  battle_restart = 17,
  RewardedDouble = 18,
  shopFreeCoin = 19,
  shopFreeGem = 20,
  shopFreeRpg = 21,
  StartGame = 22,
  OpenCreatures = 23,
  WeaponUpgradeAttr = 24,
  GameWinRv = 25,
};
inline constexpr int32_t kDottingTypeCount = 26;

// The enum name ("StartGame"); "" for a value outside the range.
const char* DottingTypeName(EDottingType type);
