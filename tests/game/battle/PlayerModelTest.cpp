// The wallet: credits and debits, the save inside the operation, one SyncCoin / SyncGem per
// change, refused debits that change nothing, and the tracking of every movement.
#include "game/battle/PlayerModel.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/battle/BattleEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/LdCenter.h"
#include "tests/game/data/DataTestEnv.h"

using datatest::DataTestEnv;

namespace {

// Counts the sync events of both currencies and notes what the save holds at the moment the coin
// event arrives. A count of exactly one then proves that a change is neither silent nor announced
// twice.
class PlayerModelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(LdCenter::Init());
    ASSERT_FALSE(ModelCenter::Init());
    EventSystemEx::Register<EGameEvent::SyncCoin>(EventSystemEx::EventHandler::Bind(this, &coinKey, [this] { OnSyncCoin(); }));
    EventSystemEx::Register<EGameEvent::SyncGem>(EventSystemEx::EventHandler::Bind(this, &gemKey, [this] { ++gemSyncs; }));
  }
  // What is on disk while the currency panels hear about the change.
  void OnSyncCoin() {
    ++coinSyncs;
    // Loading inside the handler is what tests the order: had the model sent the event before
    // saving, this would read the old balance, or -1 when no save exists.
    auto saved = SerializedPrefs::PrefLoadData<PlayerPrefsData>("PlayerDataSo");
    savedCoinAtSync = saved ? saved->coin : -1;
  }
  int32_t SavedCoin() {
    auto saved = SerializedPrefs::PrefLoadData<PlayerPrefsData>("PlayerDataSo");
    return saved ? saved->coin : -1;
  }
  // The addresses of these two serve as keys when the handlers are bound; their equal values do
  // not matter. Being separate objects they have separate addresses, which keeps the two
  // registrations on the same fixture apart.
  static inline const char coinKey = 0, gemKey = 0;
  DataTestEnv env;
  int coinSyncs = 0;
  int gemSyncs = 0;
  int32_t savedCoinAtSync = -1;
};

// The wallet starts at 150 coins, so 150 + 170 = 320. In the tracked event the reason itself is
// the parameter name and the amount is its value.
TEST_F(PlayerModelTest, AddingCoinsSavesAtOnceSyncsOnceAndTracksTheReason) {
  PlayerModel::AddGold("Mission:7", 170);
  EXPECT_EQ(PlayerModel::CurCoin(), 320);
  EXPECT_EQ(PlayerModel::StrCoin(), "320");
  EXPECT_EQ(coinSyncs, 1);
  EXPECT_EQ(savedCoinAtSync, 320) << "written during the operation, before the panels refresh";
  ASSERT_EQ(env.Analytics.events.size(), 1u);
  EXPECT_EQ(env.Analytics.events[0].name, "Coin_Add");
  EXPECT_EQ(env.Analytics.events[0].params, (engine::AnalyticsParams{{"Mission:7", "170"}}));
}

// The cases sit around the limit: a balance equal to the price is enough and leaves 0, while one
// coin less is refused. Each case runs against one currency and also checks that the other stays
// quiet.
TEST_F(PlayerModelTest, DebitsAreRefusedWhenShortAndChangeNothing) {
  struct Case {
    const char* what;
    bool coins;
    int32_t balance;
    int32_t price;
    bool paid;
    int32_t after;
  };
  const Case cases[] = {
      {"coins short by one", true, 99, 100, false, 99}, {"coins exactly enough", true, 100, 100, true, 0},
      {"coins plenty", true, 500, 120, true, 380},      {"gems short", false, 4, 10, false, 4},
      {"gems exactly enough", false, 10, 10, true, 0},
  };
  for (const auto& c : cases) {
    if (c.coins)
      PlayerModel::SetCoin(c.balance);
    else
      PlayerModel::SetDiamond(c.balance);
    // Setting the balance above may leave traces of its own, a save among them. Events, counters
    // and the file are therefore wiped here, so that whatever is found afterwards was caused by
    // the debit alone.
    env.Analytics.events.clear();
    coinSyncs = gemSyncs = 0;
    std::filesystem::remove(env.UserFile("PlayerDataSo"));
    const bool paid = c.coins ? PlayerModel::TryDeductCoin("WeaponGradeUpAttr", c.price) : PlayerModel::TryDeductGem("ShopGem", c.price);
    EXPECT_EQ(paid, c.paid) << c.what;
    EXPECT_EQ(c.coins ? PlayerModel::CurCoin() : PlayerModel::CurDiamond(), c.after) << c.what;
    EXPECT_EQ(c.coins ? coinSyncs : gemSyncs, c.paid ? 1 : 0) << c.what;
    EXPECT_EQ(c.coins ? gemSyncs : coinSyncs, 0) << c.what;
    // The file was just removed, so its existence tells whether this debit wrote a save.
    EXPECT_EQ(env.UserFileExists("PlayerDataSo"), c.paid) << c.what << ": a refused debit does not save";
    if (c.paid) {
      ASSERT_EQ(env.Analytics.events.size(), 1u) << c.what;
      EXPECT_EQ(env.Analytics.events[0].name, c.coins ? "Coin_Deduct" : "Diamond_Deduct") << c.what;
      const char* reason = c.coins ? "WeaponGradeUpAttr" : "ShopGem";
      EXPECT_EQ(env.Analytics.events[0].params, (engine::AnalyticsParams{{reason, std::to_string(c.price)}})) << c.what;
    } else {
      EXPECT_TRUE(env.Analytics.events.empty()) << c.what << ": a refused debit is not tracked";
    }
  }
}

// Five gems at the start plus five make 10, with no coin event. SetCoin writes the save like a
// credit does, but the event count stays at the one left by AddGem.
TEST_F(PlayerModelTest, GemsAndTheDeveloperSetters) {
  PlayerModel::AddGem("ShopFreeGem", 5);
  EXPECT_EQ(PlayerModel::CurDiamond(), 10);
  EXPECT_EQ(PlayerModel::StrDiamond(), "10");
  EXPECT_EQ(gemSyncs, 1);
  EXPECT_EQ(coinSyncs, 0);
  ASSERT_EQ(env.Analytics.names(), (std::vector<std::string>{"Diamond_Add"}));
  PlayerModel::SetCoin(9999);
  EXPECT_EQ(SavedCoin(), 9999);
  EXPECT_EQ(env.Analytics.events.size(), 1u) << "setting a balance is not tracked";
}

// Both sums would overflow 32 bits and must stop at the maximum. The credit exceeds it by 490. In
// the debit, 0 minus the smallest value is 2147483648, one more than the type can hold.
TEST_F(PlayerModelTest, BalancesStopAtTheEndsOfTheirRange) {
  PlayerModel::SetCoin(std::numeric_limits<int32_t>::max() - 10);
  PlayerModel::AddGold("GameWinRv500Coin", 500);
  EXPECT_EQ(PlayerModel::CurCoin(), std::numeric_limits<int32_t>::max());
  PlayerModel::SetCoin(0);
  EXPECT_TRUE(PlayerModel::TryDeductCoin("odd", std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(PlayerModel::CurCoin(), std::numeric_limits<int32_t>::max());
}

// 150 + 60 - 100 = 110. The text form is checked as well, since it has to match the reloaded
// balance and not one from before the restart.
TEST_F(PlayerModelTest, TheWalletSurvivesARestart) {
  PlayerModel::AddGold("Mission:1", 60);
  ASSERT_TRUE(PlayerModel::TryDeductCoin("WeaponGradeUpAttr", 100));
  datatest::ResetAll();
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  EXPECT_EQ(PlayerModel::CurCoin(), 110);
  EXPECT_EQ(PlayerModel::StrCoin(), "110");
}

}  // namespace
