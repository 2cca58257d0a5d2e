// The shop page: the free buttons pay the first offer's amount after a video, the offers are
// paid in the other currency (or refused, keeping the wallet), a real-money offer does nothing,
// and every way in opens the one page.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/PlayerModel.h"
#include "game/data/LdCenter.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/ui/UiCommonCurrency.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiShopItem.h"
#include "game/ui/UiShopItemTemp.h"
#include "game/ui/UiTestShopCanvas.h"
#include "support/HubFixture.h"
#include "support/UiQueries.h"

namespace {

// Opens the shop over a running hub, clicks its real buttons and reads the result from the wallet,
// the tip and the number of times the page was requested from the pool. OpenShop and Offer find
// the page and one of its offers, returning null when there is none, so the tests assert on both
// before clicking. Clicks are followed by a few frames before the effects are read.
class ShopTest : public HubFixture {
 protected:
  UiTestShopCanvas* OpenShop() {
    UiTestShopCanvas::ShowUi();
    game->Frames(40);
    return UiTestShopCanvas::Open();
  }
  // Type and index are both needed, since coin and gem offers share index numbers: each has an
  // offer 1.
  UiShopItem* Offer(UiTestShopCanvas& shop, EShopType type, int index) {
    for (auto* item : shop.Items())
      if (item->shopType == type && item->itemIndex == index) return item;
    return nullptr;
  }
};

TEST_F(ShopTest, OffersArePaidInTheOtherCurrencyOrRefusedAndRealMoneyDoesNothing) {
  // LdShop: coins 1 = 1500 for 10 gems, 3 = 20000 for real money; gems 1 = 10 for 3000 coins.
  struct Case {
    const char* name;
    EShopType type;
    int index;
    int32_t coins, gems;
    int32_t coinsAfter, gemsAfter;
    const char* tip;
  };
  // The refusals sit one unit below the price: 9 gems against 10, 2999 coins against 3000. The
  // purchases move both balances: 100 + 1500 = 1600 coins while 25 - 10 = 15 gems. The real-money
  // row expects an empty tip as well as an unchanged wallet.
  const Case cases[] = {
      {"coins for gems", EShopType::ShopGold, 1, 100, 25, 1600, 15, "GET x1500"},
      {"too few gems", EShopType::ShopGold, 1, 100, 9, 100, 9, "NEED x10"},
      {"gems for coins", EShopType::ShopGem, 1, 3500, 0, 500, 10, "GET x10"},
      {"too few coins", EShopType::ShopGem, 1, 2999, 0, 2999, 0, "NEED x3000"},
      {"real money", EShopType::ShopGold, 3, 100, 9, 100, 9, ""},
  };
  for (const Case& c : cases) {
    // Every case starts over, so the wallet, the tip and the single page request checked below
    // belong to this case alone.
    Restart();
    PlayerModel::SetCoin(c.coins);
    PlayerModel::SetDiamond(c.gems);
    UiTestShopCanvas* shop = OpenShop();
    ASSERT_NE(shop, nullptr) << c.name;
    UiShopItem* offer = Offer(*shop, c.type, c.index);
    ASSERT_NE(offer, nullptr) << c.name;
    offer->btBuy->click();
    game->Frames(3);
    EXPECT_EQ(PlayerModel::CurCoin(), c.coinsAfter) << c.name;
    EXPECT_EQ(PlayerModel::CurDiamond(), c.gemsAfter) << c.name;
    EXPECT_EQ(Tip(), c.tip) << c.name;
    EXPECT_EQ(PoolRequests("Prefabs/Ui/pkUiTestShopCanvas"), 1u) << c.name << ": a refusal inside the shop opens no second page";
    EXPECT_EQ(UiTestShopCanvas::Open(), shop) << c.name;
  }
}

TEST_F(ShopTest, TheFreeButtonsGiveTheFirstOffersAmountAfterAVideo) {
  UiTestShopCanvas* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->FreeButtons().size(), 2u);
  // Taken before either button is pressed; both balances are compared after the loop, so a reward
  // paid twice or in the wrong currency would show.
  const int32_t coins0 = PlayerModel::CurCoin(), gems0 = PlayerModel::CurDiamond();
  for (UiShopItemTemp* free : shop->FreeButtons()) {
    const bool gold = free->shotType == EShopType::ShopGold;
    // Read from the first row of the shop table, so the test follows the data when the amounts
    // change; the row must exist, as front() on an empty list is undefined.
    const int32_t first = (gold ? LdCenter::LdShop->CoinDatum : LdCenter::LdShop->DiamondDatum).front().BuyCount;
    EXPECT_EQ(free->Number(), first);
    EXPECT_EQ(free->tNumber->text(), std::to_string(first));
    free->btItem->click();  // headless, the video plays and closes at once
    game->Frames(3);
    EXPECT_TRUE(TipShown("GET x" + std::to_string(first)));
  }
  EXPECT_EQ(PlayerModel::CurCoin(), coins0 + LdCenter::LdShop->CoinDatum.front().BuyCount);
  EXPECT_EQ(PlayerModel::CurDiamond(), gems0 + LdCenter::LdShop->DiamondDatum.front().BuyCount);
}

TEST_F(ShopTest, TheCountersOpenTheShopAndItsExitClosesIt) {
  auto* counters = FindActive<UiCommonCurrency>(Root());
  ASSERT_NE(counters, nullptr) << "the lobby's coin and gem counters";
  counters->objDiamond->click();
  game->Frames(40);
  UiTestShopCanvas* shop = UiTestShopCanvas::Open();
  ASSERT_NE(shop, nullptr);
  // The other counter is used for the second click, so the single request below covers both ways
  // in.
  counters->objCoin->click();  // already open: the same page
  game->Frames(40);
  EXPECT_EQ(PoolRequests("Prefabs/Ui/pkUiTestShopCanvas"), 1u);
  shop->btExit->click();
  game->Frames(30);
  EXPECT_EQ(UiTestShopCanvas::Open(), nullptr);
}

}  // namespace
