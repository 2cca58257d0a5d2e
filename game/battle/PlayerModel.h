// PlayerModel: the wallet. Holds coins and gems (file "PlayerDataSo", starting from the
// packaged default balance), saves every change at once, raises SyncCoin / SyncGem after
// each change so the currency panels refresh, and reports every credit and debit to
// analytics ("Coin_Add", "Coin_Deduct", "Diamond_Add", "Diamond_Deduct") with one parameter:
// the caller's reason text → the amount.
//
// Balances are 32-bit; a credit or debit that would pass the 32-bit range stops at its end
// instead of wrapping round.
#pragma once
#include <cstdint>
#include <string>

#include "game/data/ModelBase.h"
#include "game/data/PlayerPrefsData.h"

class PlayerModel : public ModelBase {
 public:
  static constexpr const char* SaveFileName = "PlayerDataSo";

  // Loads the record; ContentException when there is neither a save nor a packaged default.
  PlayerModel();
  ~PlayerModel() override;
  void DealSaveData() override { WaitSaveData(PrefsData); }

  static int32_t CurCoin() { return PrefsData.coin; }
  static int32_t CurDiamond() { return PrefsData.diamond; }
  static const std::string& StrCoin() { return _strCoin; }
  static const std::string& StrDiamond() { return _strDiamond; }

  // Coins + coinNumber; tracks "Coin_Add" with info → coinNumber.
  static void AddGold(const std::string& info, int32_t coinNumber);
  // Gems + diamondNumber; tracks "Diamond_Add".
  static void AddGem(const std::string& info, int32_t diamondNumber);
  // False, and nothing changes, when the coins are short of value; otherwise pays, tracks
  // "Coin_Deduct" and answers true.
  static bool TryDeductCoin(const std::string& info, int32_t value);
  // The same for gems ("Diamond_Deduct").
  static bool TryDeductGem(const std::string& info, int32_t value);
  // Sets the balance, saves at once and raises SyncCoin (SyncGem).
  static void SetCoin(int32_t value);
  static void SetDiamond(int32_t value);

  static PlayerModel* Instance() { return _instance; }
  // The loaded record.
  static PlayerPrefsData PrefsData;

 private:
  static void Track(const char* eventName, const std::string& info, int32_t amount);
  static std::string _strCoin;
  static std::string _strDiamond;
  static PlayerModel* _instance;
};
