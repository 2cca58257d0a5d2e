// The house adverts as a windowed run draws them (the presenter installed over a headless
// game): a full-screen advert with its countdown and close button, the reward only for a
// video watched to its end, and the banner and MREC rectangles where the flow asks for them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Node.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/battle/MissionModel.h"
#include "game/settings/UiSettingPanel.h"
#include "game/ui/HouseAdPresenter.h"
#include "game/ui/UiHouseAd.h"
#include "game/ui/UiHouseAdRect.h"
#include "game/ui/UiManager.h"
#include "support/GameHarness.h"

namespace {

class HouseAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    // The presenter belongs to the static AdNetwork, not to the harness, so it is installed for
    // each test once the hub is up and taken out again in TearDown.
    engine::AdNetwork::setPresenter(std::make_unique<HouseAdPresenter>());
    engine::AdNetwork::setCountdown(Countdown);
    game->Frames(60);
  }
  void TearDown() override {
    // Removed while the game still exists, so no presenter is left installed once the game whose
    // screens it draws is destroyed.
    engine::AdNetwork::setPresenter(nullptr);
    game.reset();
  }
  // Seconds an advert must run; the waits in the tests are derived from it, so changing it keeps
  // them in step.
  static constexpr float Countdown = 2.f;
  std::unique_ptr<GameHarness> game;
};

TEST_F(HouseAdTest, AVideoPaysOnlyWhenWatchedToTheEndOfItsCountdown) {
  struct Case {
    const char* how;
    float waitSeconds;
    bool skip;
    bool answer;
  };
  // At 60 frames a second the watched case waits 2.5 s, or 150 frames, which is past the 2 s
  // countdown. The skipped case waits 30 frames, so its advert is still counting down when skip is
  // pressed.
  for (const Case& c : {Case{"watched", Countdown + 0.5f, false, true}, Case{"skipped", 0.5f, true, false}}) {
    ASSERT_TRUE(AdsMediationMsg::CheckReadied(EAdsMediationType::Rewarded)) << c.how;
    // Three states matter here: empty means the callback has not run, while false and true are its
    // answers. The lambda holds a reference, so the callback must run before this iteration ends.
    std::optional<bool> answer;
    AdsLogic::PlayAds(EAdsType::RewardVideo, EAdsSourceType::RvGameWin, [&](bool ok) { answer = ok; });
    game->Frames(5);
    UiHouseAd* ad = UiHouseAd::Current();
    ASSERT_NE(ad, nullptr) << c.how;
    EXPECT_FALSE(answer.has_value()) << c.how << ": nothing until it closes";
    EXPECT_FALSE(ad->btClose->node().activeSelf()) << c.how;
    EXPECT_TRUE(ad->btSkip->node().activeSelf()) << c.how << ": a video can be skipped";
    game->Frames(static_cast<int>(c.waitSeconds * 60.f));
    // The close button replaces nothing until the countdown is over, so it is showing in the
    // watched case and still hidden in the skipped one.
    EXPECT_EQ(ad->btClose->node().activeSelf(), !c.skip) << c.how;
    (c.skip ? ad->btSkip : ad->btClose)->click();
    game->Frames(30);
    EXPECT_EQ(answer, std::optional<bool>(c.answer)) << c.how;
    EXPECT_EQ(UiHouseAd::Current(), nullptr) << c.how;
    // Without this wait the readiness assertion at the top of the next iteration could fail, since
    // each pass uses up a video.
    game->Frames(60);  // the next one loads
  }
}

TEST_F(HouseAdTest, AnInterstitialClosesOnlyAfterItsCountdown) {
  MissionModel::SetCurMissionId(10);
  AdsLogic::timeDown = 0;
  ASSERT_TRUE(AdsMediationMsg::CheckReadied(EAdsMediationType::Interstitial));
  std::optional<bool> answer;
  AdsLogic::PlayAds(EAdsType::Interstitial, EAdsSourceType::InterBattleOver, [&](bool ok) { answer = ok; });
  game->Frames(5);
  UiHouseAd* ad = UiHouseAd::Current();
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->btSkip->node().activeSelf()) << "no skipping an interstitial";
  // click() reports whether the press was taken. The same call is refused here, 5 frames in, and
  // accepted after another 150 frames.
  EXPECT_FALSE(ad->btClose->click()) << "no closing before the countdown";
  game->Frames(static_cast<int>((Countdown + 0.5f) * 60.f));
  // The end of the countdown alone answers nothing; the callback waits for the advert to be
  // closed.
  EXPECT_FALSE(answer.has_value());
  EXPECT_TRUE(ad->btClose->click());
  game->Frames(30);
  EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(HouseAdTest, TheMRecTakesTheTopRightAndTheBannerGivesWay) {
  game->Frames(60);
  UiHouseAdRect* banner = UiHouseAdRect::Shown(engine::AdFormat::Banner);
  ASSERT_NE(banner, nullptr) << "the hub's banner is drawn";
  auto* rt = banner->node().getComponent<engine::RectTransform>();
  EXPECT_EQ(rt->anchorMin(), engine::Vec2(0.5f, 1.f)) << "top centre";
  EXPECT_EQ(rt->sizeDelta(), UiHouseAdRect::BannerSize);

  // Only the MREC is requested; the test never touches the banner, so its disappearance and its
  // later return both follow from this one switch.
  AdsMediationMsg::SetMRec(true, engine::AdViewPosition::TopRight);
  game->Frames(30);
  UiHouseAdRect* mrec = UiHouseAdRect::Shown(engine::AdFormat::MRec);
  ASSERT_NE(mrec, nullptr);
  auto* mrt = mrec->node().getComponent<engine::RectTransform>();
  EXPECT_EQ(mrt->anchorMin(), engine::Vec2(1.f, 1.f)) << "top right";
  EXPECT_EQ(mrt->sizeDelta(), UiHouseAdRect::MRecSize);
  // One component type serves both formats, with a child node for each, so the right child must be
  // on and the other off.
  EXPECT_TRUE(mrec->tfMRec->activeSelf());
  EXPECT_FALSE(mrec->tfBanner->activeSelf());
  EXPECT_EQ(UiHouseAdRect::Shown(engine::AdFormat::Banner), nullptr) << "never both";

  AdsMediationMsg::SetMRec(false);
  game->Frames(30);
  EXPECT_EQ(UiHouseAdRect::Shown(engine::AdFormat::MRec), nullptr);
  EXPECT_NE(UiHouseAdRect::Shown(engine::AdFormat::Banner), nullptr);
}

// Separates being hidden from being withdrawn: while covered, the banner's alpha is 0 but Shown()
// still returns it.
TEST_F(HouseAdTest, TheSettingsScreenCoversTheBannerUntilItCloses) {
  // On a small window the settings panel reaches the top edge, where the banner sits.
  UiHouseAdRect* banner = UiHouseAdRect::Shown(engine::AdFormat::Banner);
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->CanvasGroup, nullptr);
  EXPECT_FLOAT_EQ(banner->CanvasGroup->alpha(), 1.f);

  UiSettingPanel::ShowUi();
  game->Frames(60);
  EXPECT_FLOAT_EQ(banner->CanvasGroup->alpha(), 0.f) << "the banner gave way to the settings screen";
  // Comparing with the earlier pointer shows that the same banner was kept rather than closed and
  // made anew, which also lets the last check read its alpha through that pointer.
  EXPECT_EQ(UiHouseAdRect::Shown(engine::AdFormat::Banner), banner) << "still asked for, only out of sight";

  // Calls the back action directly instead of queuing a key press; a true result means it was
  // handled.
  ASSERT_TRUE(UiManager::BackKey()) << "Esc closes the settings screen";
  game->Frames(60);
  EXPECT_FALSE(UiHouseAdRect::Covered());
  EXPECT_FLOAT_EQ(banner->CanvasGroup->alpha(), 1.f) << "back once the screen closed";
}

}  // namespace
