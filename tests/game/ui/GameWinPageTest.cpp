// The win page: the boss decoration and the decline button that comes 3 s later, the 500 coins
// of a watched reward video (paid once, and only for a video that played), and the mission's
// coins credited once per opening.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/battle/GameModeBase.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/data/DtLanguage.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/ui/UiCommonTips.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiManager.h"
#include "support/GameHarness.h"
#include "support/UiQueries.h"

namespace {

class GameWinPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    game->Frames(120);  // the view has reached the lobby, which is open
  }
  void Restart() {
    game.reset();
    SetUp();
  }
  engine::Node& Root() { return game->engine().world().persistentRoot(); }
  // Opens the page of a won mission (3 stars, 7 kills of which 3 head shots: 170 coins).
  UiGameWin* Open(int32_t mission) {
    MissionModel::SetCurMissionId(mission + 1);
    UiGameWin::OpenUi(std::make_shared<UcdGameWinData>(mission, GameModeBase::RewardOf(3, 7, 3)));
    game->Frames(3);
    return FindActive<UiGameWin>(Root());
  }
  void Seconds(float s) { game->Frames(static_cast<int>(s * 60.f)); }
  std::unique_ptr<GameHarness> game;
};

TEST_F(GameWinPageTest, ABossMissionShowsItsDecorationAndOnlyTheDeclineButtonAfterThreeSeconds) {
  struct Case {
    int32_t mission;
    bool boss;
  };
  for (const Case& c : {Case{15, true}, Case{30, true}, Case{7, false}, Case{16, false}}) {
    Restart();
    UiGameWin* page = Open(c.mission);
    ASSERT_NE(page, nullptr) << c.mission;
    EXPECT_EQ(page->objBossMission->activeSelf(), c.boss) << c.mission;
    EXPECT_EQ(page->btNext->node().activeSelf(), !c.boss) << c.mission;
    if (c.boss) {
      EXPECT_FALSE(page->btRefuges->node().activeSelf()) << c.mission;
    }
    // The decline button: at once on a normal win; on a boss win only after 3 s, fading in over 1 s.
    EXPECT_EQ(page->btNoThanks->node().activeSelf(), !c.boss) << c.mission;
    Seconds(2.8f);
    EXPECT_EQ(page->btNoThanks->node().activeSelf(), !c.boss) << c.mission << " at 2.8 s";
    Seconds(0.4f);
    EXPECT_TRUE(page->btNoThanks->node().activeSelf()) << c.mission << " at 3.2 s";
    if (c.boss) {
      EXPECT_LT(page->cgNoThanks->alpha(), 0.5f) << c.mission << ": still fading in";
    }
    Seconds(1.f);
    EXPECT_NEAR(page->cgNoThanks->alpha(), 1.f, 1e-3f) << c.mission;
    EXPECT_EQ(page->btNext->node().activeSelf(), !c.boss) << c.mission << ": a boss win never offers next";
  }
}

TEST_F(GameWinPageTest, AWatchedVideoPaysFiveHundredCoinsOnceAndOneThatCannotPlayPaysNothing) {
  struct Case {
    const char* name;
    bool adReady;
    int32_t extra;
    size_t coinCells;
    bool tip;
  };
  for (const Case& c : {Case{"watched", true, UiGameWin::RewardVideoCoins, 1, false}, Case{"not ready", false, 0, 0, true}}) {
    Restart();
    if (!c.adReady) {
      // Neither a video nor an interstitial to fall back on.
      engine::AdNetwork::reset();
      AdsMediationMsg::ResetForTests();
      engine::AdNetwork::failNextLoads(engine::AdFormat::Rewarded, 100);
      engine::AdNetwork::failNextLoads(engine::AdFormat::Interstitial, 100);
      AdsMediationMsg::Instance()->Init();
    }
    const int32_t coins0 = PlayerModel::CurCoin();
    UiGameWin* page = Open(7);
    ASSERT_NE(page, nullptr) << c.name;
    Seconds(1.f);  // faded in: the mission's coins are credited
    ASSERT_EQ(PlayerModel::CurCoin(), coins0 + 170) << c.name;
    page->btRv->click();
    page->btRv->click();  // a second press while the coins fly in does nothing
    game->Frames(2);
    EXPECT_EQ(PlayerModel::CurCoin(), coins0 + 170 + c.extra) << c.name;
    EXPECT_EQ(PoolRequests("Prefabs/Ui/pkUiCoinCell"), c.coinCells) << c.name;
    auto* tip = FindActive<UiCommonTips>(Root());
    EXPECT_EQ(tip != nullptr && tip->tInfo->text() == DtLanguage::GetText("广告未准备好."), c.tip) << c.name;
    // Paid, the page takes no input until it moves on; unpaid, it stays as it was.
    EXPECT_EQ(page->CanvasGroup->interactable(), !c.adReady) << c.name;
    EXPECT_TRUE(FindActive<UiGameWin>(Root())) << c.name;
  }
}

TEST_F(GameWinPageTest, TheMissionCoinsAreCreditedOncePerOpening) {
  const int32_t coins0 = PlayerModel::CurCoin();
  UiGameWin* page = Open(7);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0) << "nothing before the fade-in";
  Seconds(1.f);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0 + 170);
  page->ResetShowUi();  // shown again (a page above it closed)
  Seconds(1.f);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0 + 170);
  UiManager::Remove(page);
  Seconds(0.5f);
  ASSERT_NE(Open(8), nullptr) << "a new win opens the page again";
  Seconds(1.f);
  EXPECT_EQ(PlayerModel::CurCoin(), coins0 + 340);
}

}  // namespace
