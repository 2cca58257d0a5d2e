// The win page: NEXT on an ordinary win; on a boss win the decoration and the decline button
// that comes 3 s later; the 500 coins of a watched reward video (paid once, and only for a
// video that played), and the mission's coins credited once per opening.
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
#include "support/HubFixture.h"
#include "support/UiQueries.h"

namespace {

class GameWinPageTest : public HubFixture {
 protected:
  // Opens the page of a won mission (3 stars, 7 kills of which 3 head shots: 170 coins).
  UiGameWin* Open(int32_t mission) {
    MissionModel::SetCurMissionId(mission + 1);
    UiGameWin::OpenUi(std::make_shared<UcdGameWinData>(mission, GameModeBase::RewardOf(3, 7, 3)));
    game->Frames(3);
    return FindActive<UiGameWin>(Root());
  }
};

TEST_F(GameWinPageTest, AnOrdinaryWinOffersNextAndABossWinOnlyTheDeclineButtonAfterThreeSeconds) {
  // What the page shows, by mission: an ordinary win NEXT (never the decline button), a boss
  // win (every 15th) its decoration and, 3 s later, the decline button fading in over 1 s.
  struct Case {
    int32_t mission;
    bool boss;
  };
  for (const Case& c : {Case{15, true}, Case{30, true}, Case{7, false}, Case{16, false}}) {
    Restart();
    UiGameWin* page = Open(c.mission);
    ASSERT_NE(page, nullptr) << c.mission;
    auto shown = [](engine::Button* b) { return ShownAlpha(b->node()) > 0.5f; };
    float t = 0.f;
    for (float at : {1.f, 2.8f, 3.2f, 4.3f}) {  // seconds since the page opened (it has faded in by 1 s)
      Seconds(at - t);
      t = at;
      EXPECT_EQ(ShownAlpha(*page->objBossMission) > 0.5f, c.boss) << c.mission << " at " << at << " s";
      EXPECT_TRUE(shown(page->btRv)) << c.mission << " at " << at << " s: the reward video is offered on every win";
      EXPECT_EQ(shown(page->btNext), !c.boss) << c.mission << " at " << at << " s";
      if (c.boss) {
        EXPECT_FALSE(shown(page->btRefuges)) << c.mission << " at " << at << " s";
      }
      const float decline = ShownAlpha(page->btNoThanks->node());
      if (!c.boss || at < 3.f) {
        EXPECT_EQ(decline, 0.f) << c.mission << " at " << at << " s";
      } else if (at < 4.f) {
        EXPECT_GT(decline, 0.f) << c.mission << " at " << at << " s";
        EXPECT_LT(decline, 0.5f) << c.mission << " at " << at << " s: still fading in";
      } else {
        EXPECT_NEAR(decline, 1.f, 1e-3f) << c.mission << " at " << at << " s";
      }
    }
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
