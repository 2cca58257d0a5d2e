/*
 * Keeps the two balances in one static record, with a text copy of each beside it. Credits and
 * debits compute a clamped total, pass it to SetCoin or SetDiamond, then report to analytics. The
 * setters write the record, save it through the live instance, refresh the text and raise the
 * event. The constructor must have loaded the record before the balances mean anything, and
 * without an instance a change stays in memory unsaved.
 */
#include "game/battle/PlayerModel.h"

#include <limits>

#include "game/ads/DottingMsg.h"
#include "game/battle/BattleEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/ContentError.h"

PlayerPrefsData PlayerModel::PrefsData;
std::string PlayerModel::_strCoin = "0";
std::string PlayerModel::_strDiamond = "0";
PlayerModel* PlayerModel::_instance = nullptr;

namespace {
// a + b kept inside the 32-bit range.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  // The sum is taken in 64 bits so it can pass the limit before being clamped: 2147483000 + 1000
  // gives 2147484000, which comes back as 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}
}  // namespace

PlayerModel::PlayerModel() {
  _instance = this;
  auto record = LoadPrefsDefault<PlayerPrefsData>(SaveFileName);
  if (!record) {
    // A constructor that throws never gets its destructor run, so the pointer set above has to be
    // cleared here or it would dangle.
    _instance = nullptr;
    throw ContentException(ContentError{AssetSoMgr::CombineFileName(SaveFileName, AssetSoMgr::FileType::Prefs),
                                        "no saved wallet and the packaged starting balance is missing or unreadable"});
  }
  PrefsData = *record;
  _strCoin = std::to_string(PrefsData.coin);
  _strDiamond = std::to_string(PrefsData.diamond);
}

PlayerModel::~PlayerModel() {
  if (_instance == this) _instance = nullptr;
}

void PlayerModel::SetCoin(int32_t value) {
  PrefsData.coin = value;
  if (_instance) _instance->DirectSaveData(PrefsData);
  // The text is refreshed before the event goes out, so a handler that reads StrCoin sees the new
  // balance.
  _strCoin = std::to_string(value);
  EventSystemEx::Send<EGameEvent::SyncCoin>();
}

void PlayerModel::SetDiamond(int32_t value) {
  PrefsData.diamond = value;
  if (_instance) _instance->DirectSaveData(PrefsData);
  _strDiamond = std::to_string(value);
  EventSystemEx::Send<EGameEvent::SyncGem>();
}

void PlayerModel::AddGold(const std::string& info, int32_t coinNumber) {
  SetCoin(SaturatingAdd(PrefsData.coin, coinNumber));
  Track("Coin_Add", info, coinNumber);
}

void PlayerModel::AddGem(const std::string& info, int32_t diamondNumber) {
  SetDiamond(SaturatingAdd(PrefsData.diamond, diamondNumber));
  Track("Diamond_Add", info, diamondNumber);
}

bool PlayerModel::TryDeductCoin(const std::string& info, int32_t value) {
  if (PrefsData.coin < value) return false;
  // Widening before the negation keeps it defined for every int32_t, since the lowest value has no
  // 32-bit opposite.
  SetCoin(SaturatingAdd(PrefsData.coin, -static_cast<int64_t>(value)));
  Track("Coin_Deduct", info, value);
  return true;
}

bool PlayerModel::TryDeductGem(const std::string& info, int32_t value) {
  if (PrefsData.diamond < value) return false;
  SetDiamond(SaturatingAdd(PrefsData.diamond, -static_cast<int64_t>(value)));
  Track("Diamond_Deduct", info, value);
  return true;
}

void PlayerModel::Track(const char* eventName, const std::string& info, int32_t amount) {
  DottingMsg::Params params;
  params[info] = std::to_string(amount);
  DottingMsg::Dotting(eventName, params);
}
