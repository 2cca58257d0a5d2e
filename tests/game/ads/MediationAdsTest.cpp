/*
 * Exercises single advert objects directly, without the game around them. Loads take a delay that
 * ticks must use up, and a held presenter keeps the advert open until the test runs its stored
 * close callback, so loading, ready, showing and reloading can be checked one at a time.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/services/AdNetwork.h"
#include "game/ads/MediationAdsInterstitial.h"
#include "game/ads/MediationAdsRewardVideo.h"
#include "game/core/MainTaskProcessor.h"

namespace {

// Stands in for the windowed advert page: remembers the close so the test decides when.
class HeldPresenter : public engine::AdPresenter {
 public:
  bool presentFullScreen(engine::AdFormat, const std::string&, float countdown, std::function<void(bool)> closed) override {
    seconds = countdown;
    close = std::move(closed);
    return true;
  }
  void setRectangle(engine::AdFormat, engine::AdViewPosition, bool) override {}
  float seconds = 0.f;
  std::function<void(bool)> close;
};

class MediationAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AdNetwork::reset();
    auto p = std::make_unique<HeldPresenter>();
    // Taken before the move, since the network owns the presenter afterwards; the pointer is good
    // only while the network keeps that object.
    presenter = p.get();
    engine::AdNetwork::setPresenter(std::move(p));
    engine::AdNetwork::setLoadDelay(0.5f);
  }
  void TearDown() override {
    engine::AdNetwork::reset();
    // Drops scheduled retries so that none runs in a later test.
    MainTaskProcessor::Clear();
  }
  HeldPresenter* presenter = nullptr;
};

TEST_F(MediationAdsTest, AVideoAnswersOnceWhetherWatchedOrClosedEarly) {
  MediationAdsRewardVideo video("rv");
  EXPECT_FALSE(video.IsReady()) << "a windowed load takes time";
  engine::AdNetwork::tick(0.6f);
  ASSERT_TRUE(video.IsReady());

  for (bool watched : {true, false}) {
    int answers = 0;
    std::optional<bool> answer;
    video.Show([&](bool ok) {
      ++answers;
      answer = ok;
    });
    ASSERT_TRUE(presenter->close) << "the advert is on screen";
    EXPECT_FALSE(answer.has_value()) << "nothing is answered while it shows";
    EXPECT_FALSE(video.IsReady()) << "an advert plays once";
    // Moved to a local first, so the running callback does not sit in a member that a new
    // presentation could overwrite.
    auto close = std::move(presenter->close);
    close(watched);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, std::optional<bool>(watched));
    engine::AdNetwork::tick(0.6f);
    EXPECT_TRUE(video.IsReady()) << "the next one is loaded after the close";
  }
}

TEST_F(MediationAdsTest, ShowingWithNothingLoadedAnswersNoAtOnce) {
  engine::AdNetwork::failNextLoads(engine::AdFormat::Interstitial, 1);
  MediationAdsInterstitial inter("inter");
  engine::AdNetwork::tick(0.6f);
  ASSERT_FALSE(inter.IsReady());
  std::optional<bool> answer;
  inter.Show([&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_EQ(inter.retryAttempt, 1);
  // Retries run on MainTaskProcessor and loads on the network's tick, so both must advance: 2 s
  // releases the retry, then 0.6 s outlasts the 0.5 s load delay.
  MainTaskProcessor::Update(2.f);  // the retry after 2 s
  engine::AdNetwork::tick(0.6f);
  EXPECT_TRUE(inter.IsReady());
  EXPECT_EQ(inter.retryAttempt, 0);
}

}  // namespace
