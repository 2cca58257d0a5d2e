/*
 * Checks the advert rules in a running game against a scripted ad network. The tests drive
 * AdsLogic or AdsMediationMsg and compare what comes back with the network's own show and load
 * counters, its view flags and the analytics events that name a request source. They cover the
 * interstitial's stage gate and cool-down, the reward video's fallback, the timing of load
 * retries, and which of banner and MREC may be visible. Network, mission id and cool-down are
 * static state, so a test measures from a baseline or resets them before it looks.
 */
#include "game/ads/AdsLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/ads/MediationAdsBase.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/data/LdCenter.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "support/GameHarness.h"

namespace {

// The whole game in the hub: the ad objects exist and the house network has answered.
class AdsLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    ASSERT_TRUE(AdsMediationMsg::MaxInitialized());
    // Pins the two settings the tests count on, whatever the loaded data holds: with 3, mission 3
    // still gets no interstitial and mission 4 does; with 60, a shown one starts a 60 second wait.
    LdCenter::LdConfig->asdShowStage = 3;
    LdCenter::LdConfig->asdTime = 60;
    // Drops what the start-up tracked, so the event lists below hold only the test's own requests.
    game->analytics.events.clear();
  }
  // Ad events only (the wallet and the flow track too).
  std::vector<std::string> AdEvents() const {
    // Flattens each match to "name:source", so one vector comparison checks names, sources and
    // order together.
    std::vector<std::string> out;
    for (auto& e : game->analytics.events)
      for (auto& [k, v] : e.params)
        if (k == "adsRequestSource") out.push_back(e.name + ":" + v);
    return out;
  }
  // An empty result means the callback had not run when PlayAds returned, which differs from a yes
  // or a no. The lambda writes to a local by reference, so the answer has to arrive before Play
  // returns.
  std::optional<bool> Play(EAdsType type, EAdsSourceType source) {
    std::optional<bool> answer;
    AdsLogic::PlayAds(type, source, [&](bool ok) { answer = ok; });
    return answer;
  }
  std::unique_ptr<GameHarness> game;
};

TEST_F(AdsLogicTest, InterstitialsWaitForTheShowStageAndTheCoolDown) {
  const int shown0 = engine::AdNetwork::shows(engine::AdFormat::Interstitial);
  MissionModel::SetCurMissionId(3);
  // Yes means that the game may go on, not that an advert was seen: mission 3 is not past the show
  // stage, so nothing is shown.
  EXPECT_EQ(Play(EAdsType::Interstitial, EAdsSourceType::InterBattleOver), std::optional<bool>(true));
  EXPECT_TRUE(AdEvents().empty()) << "a skipped interstitial is not tracked";
  EXPECT_EQ(engine::AdNetwork::shows(engine::AdFormat::Interstitial), shown0);

  MissionModel::SetCurMissionId(4);
  EXPECT_EQ(Play(EAdsType::Interstitial, EAdsSourceType::InterBattleOver), std::optional<bool>(true));
  EXPECT_EQ(engine::AdNetwork::shows(engine::AdFormat::Interstitial), shown0 + 1);
  EXPECT_EQ(AdsLogic::TimeDown(), 60);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ads_inter_request_user:InterBattleOver", "ShowInter:InterBattleOver",
                                                  "ads_inter_succeed:InterBattleOver"}));

  // During the cool-down: yes at once, nothing shown, nothing tracked.
  game->analytics.events.clear();
  game->Frames(60 * 10);
  EXPECT_GT(AdsLogic::TimeDown(), 0);
  EXPECT_LT(AdsLogic::TimeDown(), 60);
  EXPECT_EQ(Play(EAdsType::Interstitial, EAdsSourceType::InterGameStop), std::optional<bool>(true));
  EXPECT_TRUE(AdEvents().empty());
  EXPECT_EQ(engine::AdNetwork::shows(engine::AdFormat::Interstitial), shown0 + 1);

  // Once it has run out the next one shows again.
  game->Frames(60 * 52);
  // The 10 and 52 seconds of frames make 62, just past the 60 second wait.
  EXPECT_EQ(AdsLogic::TimeDown(), 0);
  EXPECT_EQ(Play(EAdsType::Interstitial, EAdsSourceType::InterGameStop), std::optional<bool>(true));
  EXPECT_EQ(engine::AdNetwork::shows(engine::AdFormat::Interstitial), shown0 + 2);
}

TEST_F(AdsLogicTest, AnInterstitialThatIsNotLoadedAnswersNo) {
  MissionModel::SetCurMissionId(5);
  // The advert loaded at start-up is still ready, so only later loads fail. 100 is far more than
  // this test uses up, which keeps the slot empty.
  engine::AdNetwork::failNextLoads(engine::AdFormat::Interstitial, 100);
  Play(EAdsType::Interstitial, EAdsSourceType::InterBattleOver);  // shows the loaded one; the reload fails
  game->analytics.events.clear();
  // The show above started the cool-down, and that would answer yes without a request. At 0 the
  // second call gets as far as the empty slot.
  AdsLogic::timeDown = 0;
  EXPECT_EQ(Play(EAdsType::Interstitial, EAdsSourceType::InterBattleOver), std::optional<bool>(false));
  EXPECT_EQ(AdsLogic::TimeDown(), 0) << "no cool-down without an advert";
  // The request and ShowInter are tracked even when no advert comes; only the succeed event
  // depends on one.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ads_inter_request_user:InterBattleOver", "ShowInter:InterBattleOver"}));
}

// One row of the fallback table: which formats can load, then the answer and the exact event
// sequence expected.
struct RvCase {
  const char* name;
  bool videoReady;
  bool interReady;
  std::optional<bool> answer;
  std::vector<std::string> events;
};

TEST_F(AdsLogicTest, RewardVideosFallBackToAnInterstitial) {
  // The rows share their first two events and then part. A ready video logs ads_rv_request and its
  // success, a missing one with an interstitial ready logs the rv2inter pair and still answers
  // yes, and with neither there is no further event and the answer is no.
  const RvCase cases[] = {
      {"video",
       true,
       true,
       true,
       {"ads_rv_request_user:RvGameWin", "ShowRV:RvGameWin", "ads_rv_request:RvGameWin", "ads_rv_succeed:RvGameWin"}},
      {"fallback",
       false,
       true,
       true,
       {"ads_rv_request_user:RvGameWin", "ShowRV:RvGameWin", "ads_rv2inter_request:RvGameWin", "safari_rv2inter_succeed:RvGameWin"}},
      {"nothing", false, false, false, {"ads_rv_request_user:RvGameWin", "ShowRV:RvGameWin"}},
  };
  MissionModel::SetCurMissionId(1);  // the fallback ignores the show stage and the cool-down
  for (const RvCase& c : cases) {
    // Each row starts from a fresh network and a fresh mediation object. The failures have to be
    // queued before Init, because the first loads already use them; a format that should be ready
    // gets a count of 0.
    engine::AdNetwork::reset();
    AdsMediationMsg::ResetForTests();
    engine::AdNetwork::failNextLoads(engine::AdFormat::Rewarded, c.videoReady ? 0 : 100);
    engine::AdNetwork::failNextLoads(engine::AdFormat::Interstitial, c.interReady ? 0 : 100);
    AdsMediationMsg* msg = AdsMediationMsg::Instance();
    ASSERT_NE(msg, nullptr);
    msg->Init();
    ASSERT_TRUE(AdsMediationMsg::MaxInitialized());
    game->analytics.events.clear();
    AdsLogic::timeDown = 0;
    EXPECT_EQ(Play(EAdsType::RewardVideo, EAdsSourceType::RvGameWin), c.answer) << c.name;
    EXPECT_EQ(AdEvents(), c.events) << c.name;
    EXPECT_EQ(AdsLogic::TimeDown(), 0) << c.name << ": the fallback starts no cool-down";
  }
}

// Seven failures in a row make the wait double from 2 s up to 32 s and then stay there: 2, 4, 8,
// 16, 32, 32, 32.
TEST_F(AdsLogicTest, FailedLoadsRetryWithACappedBackOff) {
  engine::AdNetwork::reset();
  AdsMediationMsg::ResetForTests();
  engine::AdNetwork::failNextLoads(engine::AdFormat::Interstitial, 7);
  AdsMediationMsg::Instance()->Init();
  // The load times of the interstitial, in seconds of game time since the start-up.
  std::vector<float> loads;
  int seen = engine::AdNetwork::loadRequests(engine::AdFormat::Interstitial);
  // The first load has already been made by Init, so the loop times only the seven retries out of
  // eight loads.
  ASSERT_EQ(seen, 1);
  const float step = 1.f / 60.f;
  float t = 0.f;
  // Time moves only through MainTaskProcessor here. The last retry comes at 126 s, and 160 leaves
  // room for one more 32 s wait, so an unwanted ninth load would be noticed.
  while (t < 160.f) {
    MainTaskProcessor::Update(step);
    t += step;
    const int n = engine::AdNetwork::loadRequests(engine::AdFormat::Interstitial);
    if (n != seen) {
      loads.push_back(t);
      seen = n;
    }
  }
  // Each entry is the previous load's time plus the next wait: 2, 6, 14, 30, 62, 94, 126. A retry
  // can fire only on a step, and the tolerance of 0.05 s equals three of them.
  const float expected[] = {2, 2 + 4, 6 + 8, 14 + 16, 30 + 32, 62 + 32, 94 + 32};
  ASSERT_EQ(loads.size(), 7u);
  for (size_t i = 0; i < loads.size(); ++i) EXPECT_NEAR(loads[i], expected[i], 0.05f) << "retry " << i + 1;
  // The eighth load succeeded: the advert is ready and the back-off starts again from the bottom.
  EXPECT_TRUE(AdsMediationMsg::CheckReadied(EAdsMediationType::Interstitial));
  EXPECT_EQ(MediationAdsBase::RetryDelay(1), 2.f);
  // Plain doubling would give 512 at attempt 9; the cap holds it at 32.
  EXPECT_EQ(MediationAdsBase::RetryDelay(9), 32.f);
}

TEST_F(AdsLogicTest, CheckReadiedNamesABadType) {
  // Non is accepted and is simply not ready, while a value outside the known types raises.
  EXPECT_FALSE(AdsMediationMsg::CheckReadied(EAdsMediationType::Non));
  EXPECT_THROW(AdsMediationMsg::CheckReadied(static_cast<EAdsMediationType>(9)), std::out_of_range);
}

TEST_F(AdsLogicTest, TheBannerAndTheMRecAreNeverShownTogether) {
  EXPECT_TRUE(engine::AdNetwork::isBannerShown()) << "the hub asks for the banner";
  AdsMediationMsg::SetMRec(true, engine::AdViewPosition::TopRight);
  EXPECT_TRUE(engine::AdNetwork::isMRecShown());
  EXPECT_EQ(engine::AdNetwork::mRecPosition(), engine::AdViewPosition::TopRight);
  EXPECT_FALSE(engine::AdNetwork::isBannerShown());
  AdsMediationMsg::SetBanner(true);
  EXPECT_FALSE(engine::AdNetwork::isBannerShown()) << "not while the MREC is up";
  // Outside a battle, closing the MREC is enough to bring the banner back, with no further
  // SetBanner call.
  AdsMediationMsg::SetMRec(false);
  EXPECT_FALSE(engine::AdNetwork::isMRecShown());
  EXPECT_TRUE(engine::AdNetwork::isBannerShown());

  // A page with the MREC closed during a battle leaves the banner hidden.
  GameFsm::SetCurEGameState(EGameFsmState::Battling);
  AdsMediationMsg::SetMRec(true);
  AdsMediationMsg::SetMRec(false);
  EXPECT_FALSE(engine::AdNetwork::isMRecShown());
  EXPECT_FALSE(engine::AdNetwork::isBannerShown());
  // Set back by hand, so the fixture is torn down in the hub state it was built in.
  GameFsm::SetCurEGameState(EGameFsmState::EnterRefuge);
}

TEST_F(AdsLogicTest, TheBannerLeavesWhenTheBattleStartsAndComesBackWhenAskedForOutsideIt) {
  ASSERT_TRUE(engine::AdNetwork::isBannerShown()) << "the hub asks for the banner";
  // A stage's loading asks for it too; then the battle starts and it goes.
  AdsMediationMsg::SetBanner(true);
  // State and event are both produced by hand, without a real battle. While the state stays
  // Battling a new SetBanner(true) has no effect; the one made after leaving it shows the banner
  // again.
  GameFsm::SetCurEGameState(EGameFsmState::Battling);
  EventSystemEx::Send<EGameEvent::GameFsmBattling>();
  EXPECT_FALSE(engine::AdNetwork::isBannerShown());
  AdsMediationMsg::SetBanner(true);
  EXPECT_FALSE(engine::AdNetwork::isBannerShown()) << "never during Battling";
  GameFsm::SetCurEGameState(EGameFsmState::EnterRefuge);
  AdsMediationMsg::SetBanner(true);
  EXPECT_TRUE(engine::AdNetwork::isBannerShown());
}

}  // namespace
