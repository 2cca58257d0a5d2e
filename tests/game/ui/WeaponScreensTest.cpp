// The weapon screens of a battle's edges: the upgrade screen after some wins (its offers in
// rotation, paid with coins or a reward video, the part offer) reached from the win page, and
// the new-gun announcement that holds the battle entry until it is closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameModeBase.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/data/DtGuns.h"
#include "game/data/WeaponModel.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/ui/ObjWeaponUpgrade.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiGetWeapon.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiWeaponParts.h"
#include "game/ui/UiWeaponUpgradeCell.h"
#include "game/ui/UiWeaponUpgradePanel.h"
#include "support/HubFixture.h"
#include "support/UiQueries.h"

namespace {

// Opens the upgrade, win and new-gun screens over a running hub, presses their buttons and reads
// the effects from PlayerModel, WeaponModel and the screens' own widgets. The upgrade tests share
// OpenUpgrade, which returns null when the page is not up, so they assert on it before touching a
// cell. Each opening moves the offers on, so tests that rely on the first set need a fresh start.
// Pool requests show whether another page or model was asked for.
class WeaponScreensTest : public HubFixture {
 protected:
  WeaponScreensTest() : HubFixture(60) {}
  UiWeaponUpgradePanel* OpenUpgrade() {
    UiWeaponUpgradePanel::ShowUi();
    game->Frames(40);
    return FindActive<UiWeaponUpgradePanel>(Root());
  }
};

TEST_F(WeaponScreensTest, TheCellsShowTheNextCoinOfferThenTwoVideoOffersAndTheNextOpeningGoesOn) {
  // The expected attributes by cell for two openings in a row. In the loop the arrays decay to
  // pointers and lose their length, so the size check on Attrs() is what guards the fixed count of
  // 3.
  const EWeaponAttr first[] = {EWeaponAttr::Damage, EWeaponAttr::FireRate, EWeaponAttr::ReloadSpeed};
  const EWeaponAttr second[] = {EWeaponAttr::Stability, EWeaponAttr::ZoomInSpeed, EWeaponAttr::FireRate};
  for (const auto* want : {first, second}) {
    UiWeaponUpgradePanel* page = OpenUpgrade();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Attrs().size(), 3u);
    for (int i = 0; i < 3; ++i) {
      UiWeaponUpgradeCell* cell = page->Attrs()[i];
      ASSERT_NE(cell->AttrInfo(), nullptr) << i;
      EXPECT_EQ(cell->AttrInfo()->AttrType, want[i]) << i;
      // Cell 0 is the coin offer and cells 1 and 2 are video offers. The state and the visible
      // button are checked separately, as one could change without the other.
      EXPECT_EQ(cell->State(), i == 0 ? UiWeaponUpgradeCell::EState::UpCoin : UiWeaponUpgradeCell::EState::UpFree) << i;
      EXPECT_EQ(cell->objUpCoin->activeSelf(), i == 0) << i;
      EXPECT_EQ(cell->objUpFree->activeSelf(), i != 0) << i;
    }
    // The page has to be gone before the next pass, so that FindActive returns the new opening.
    UiManager::Remove(page);
    game->Frames(20);
  }
  // The 3D view: made once, the equipped rifle's model on its stand.
  EXPECT_EQ(PoolRequests("Prefabs/Item/pkObjWeaponUpgrade"), 1u);
  EXPECT_EQ(ObjWeaponUpgrade::CurWeaponId(), 101);
  EXPECT_EQ(PoolRequests("Prefabs/Item/pkWeaponUpgrade101"), 1u) << "the model is swapped only for another rifle";
}

TEST_F(WeaponScreensTest, BuyingWithCoinsLevelsUpOnceAndTooFewCoinsOpenTheShopAndChangeNothing) {
  // The last two fields tell a refusal from a purchase: the tip shown, and whether the shop page
  // was requested.
  struct Case {
    int32_t coins;
    int32_t coinsAfter;
    int32_t levelAfter;
    UiWeaponUpgradeCell::EState stateAfter;
    const char* tip;
    size_t shopRequests;
  };
  // Damage at level 0 of the Ranger costs 150 and gives +10 (50 -> 60).
  for (const Case& c : {Case{1000, 850, 1, UiWeaponUpgradeCell::EState::Right, "LEVEL UP!", 0},
                        Case{149, 149, 0, UiWeaponUpgradeCell::EState::UpCoin, "NEED x150", 1}}) {
    // Starts the offers and the weapon levels over, so that Damage is again the coin offer, at
    // level 0.
    Restart();
    // 1000 - 150 leaves 850; 149 is one coin short, so the wallet and the level must stay as they
    // are.
    PlayerModel::SetCoin(c.coins);
    UiWeaponUpgradePanel* page = OpenUpgrade();
    ASSERT_NE(page, nullptr);
    UiWeaponUpgradeCell* cell = page->Attrs()[0];
    ASSERT_EQ(cell->AttrInfo()->AttrType, EWeaponAttr::Damage);
    cell->btCoin->click();
    game->Frames(3);
    EXPECT_EQ(PlayerModel::CurCoin(), c.coinsAfter) << c.coins;
    EXPECT_EQ(WeaponModel::GetLevelAttribute(101, EWeaponAttr::Damage), c.levelAfter) << c.coins;
    EXPECT_EQ(cell->State(), c.stateAfter) << c.coins;
    EXPECT_EQ(Tip(), c.tip) << c.coins;
    EXPECT_EQ(PoolRequests("Prefabs/Ui/pkUiTestShopCanvas"), c.shopRequests) << c.coins;
    // The label and check mark exist just for the purchase; the refused cell has already been
    // shown to remain in UpCoin.
    if (c.levelAfter == 1) {
      EXPECT_EQ(cell->tName->text(), "DAMAGE <color=#E3CB73>60</color>");
      EXPECT_FALSE(cell->objUpCoin->activeSelf()) << "a bought cell shows its check mark, not its button";
      EXPECT_TRUE(cell->objRight->activeSelf());
    }
  }
}

TEST_F(WeaponScreensTest, AWatchedVideoUpgradesItsAttributeForFree) {
  // With an empty wallet the upgrade cannot have been paid with coins, and the balance must still
  // be 0 at the end.
  PlayerModel::SetCoin(0);
  UiWeaponUpgradePanel* page = OpenUpgrade();
  ASSERT_NE(page, nullptr);
  UiWeaponUpgradeCell* cell = page->Attrs()[1];
  ASSERT_EQ(cell->AttrInfo()->AttrType, EWeaponAttr::FireRate);
  cell->btFree->click();  // headless, the house network shows and closes the video at once
  game->Frames(3);
  EXPECT_EQ(WeaponModel::GetLevelAttribute(101, EWeaponAttr::FireRate), 1);
  EXPECT_EQ(cell->State(), UiWeaponUpgradeCell::EState::Right);
  EXPECT_EQ(PlayerModel::CurCoin(), 0);
}

TEST_F(WeaponScreensTest, TheMagazinePartShowsItsLevelAndGainAndIsBoughtOnce) {
  PlayerModel::SetCoin(1000);
  UiWeaponUpgradePanel* page = OpenUpgrade();
  ASSERT_NE(page, nullptr);
  UiWeaponParts* part = page->uiWeaponParts;
  ASSERT_NE(part, nullptr);
  // UpInfo is an optional; without a part on offer, the texts below would have nothing to show.
  ASSERT_TRUE(UiWeaponParts::UpInfo().has_value());
  EXPECT_EQ(part->tTitle->text(), "MAGAZINE LV. 1");
  EXPECT_EQ(part->tInfo->text(), "Bullets +1");
  EXPECT_EQ(part->tCoin->text(), "200");
  // Both presses land before a frame has run, so the guard must take effect within the first
  // click: 1000 - 200 = 800, where a second payment would leave 600.
  part->btClick->click();
  part->btClick->click();  // a second press does not pay again
  game->Frames(3);
  EXPECT_EQ(PlayerModel::CurCoin(), 800);
  EXPECT_EQ(WeaponModel::GetLevelAttribute(101, EWeaponAttr::Magazine), 1);
  // The promised "Bullets +1" reaches the magazine itself: five rounds become six.
  EXPECT_EQ(WeaponModel::GetClip(101), 6);
}

TEST_F(WeaponScreensTest, TheWinPageLeadsToTheUpgradeScreenAfterTheMissionsThatOfferIt) {
  // weaponUpBegin 3, weaponUpInterval 3.
  struct Case {
    int32_t mission;
    bool upgrade;
  };
  // From mission 3 on, every third win offers the upgrade: 3 - 3 = 0 and 6 - 3 = 3 divide by 3,
  // while 4 and 5 leave 1 and 2.
  for (const Case& c : {Case{3, true}, Case{4, false}, Case{5, false}, Case{6, true}}) {
    Restart();
    MissionModel::SetCurMissionId(c.mission + 1);  // the win has moved the player on
    // The page gets the mission that was won, although the current one is already the next. For
    // the win of 3 the current mission is 4, which by itself would give no offer.
    UiGameWin::OpenUi(std::make_shared<UcdGameWinData>(c.mission, GameModeBase::RewardOf(3, 5, 1)));
    game->Frames(60);
    auto* win = FindActive<UiGameWin>(Root());
    ASSERT_NE(win, nullptr) << c.mission;
    EXPECT_EQ(UiGameWin::IsShowWeaponUp(), c.upgrade) << c.mission;
    EXPECT_EQ(win->btRefuges->node().activeSelf(), !c.upgrade) << "the hub button gives way to the upgrade: " << c.mission;
    if (!c.upgrade) continue;  // next would leave for the next mission
    win->btNext->click();
    game->Frames(40);
    // Next closes the win page and puts the upgrade in its place, so both halves are checked.
    EXPECT_EQ(FindActive<UiGameWin>(Root()), nullptr) << c.mission;
    EXPECT_NE(FindActive<UiWeaponUpgradePanel>(Root()), nullptr) << c.mission;
  }
}

TEST_F(WeaponScreensTest, TheNewGunAnnouncementHoldsTheBattleEntryUntilItIsClosed) {
  struct Case {
    int32_t gun;
    const char* kind;
  };
  for (const Case& c : {Case{102, "SNIPER"}, Case{201, "EXPLOSIVE"}, Case{301, "AUTOMATIC"}}) {
    Restart();
    // Declared inside the loop, so each gun counts its own callbacks; it is captured by reference
    // and must live until the page has closed.
    int calls = 0;
    UiGetWeapon::OpenUi([&calls] { ++calls; }, &DtGuns::GetData(c.gun));
    game->Frames(60);
    auto* page = FindActive<UiGetWeapon>(Root());
    ASSERT_NE(page, nullptr) << c.gun;
    EXPECT_EQ(page->gunName->text(), c.kind);
    EXPECT_EQ(page->tTitle->text(), DtGuns::GetData(c.gun).name);
    EXPECT_TRUE(engine::AdNetwork::isMRecShown()) << "the MREC while the announcement is open";
    EXPECT_EQ(engine::AdNetwork::mRecPosition(), engine::AdViewPosition::TopRight);
    EXPECT_EQ(calls, 0) << "the battle waits";
    // Pressed twice with no frame between, while the page is still there: the callback must run
    // for the first press alone.
    page->btOk->click();
    page->btOk->click();
    game->Frames(30);
    EXPECT_EQ(calls, 1) << "the battle goes on once";
    // Closing the page must also take the banner down, or it would stay over the battle.
    EXPECT_FALSE(engine::AdNetwork::isMRecShown());
    EXPECT_EQ(FindActive<UiGetWeapon>(Root()), nullptr);
  }
}

}  // namespace
