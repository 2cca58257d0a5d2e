/*
 * Captures what DottingMsg passes to analytics and checks that events go out in call order, each
 * with its own parameters and none left over from the call before.
 */
#include "game/ads/DottingMsg.h"

#include <gtest/gtest.h>

#include "support/TestSinks.h"

namespace {

TEST(DottingMsg, SendsNamesWithTheirOwnParametersOnly) {
  ScopedAnalytics analytics;
  DottingMsg::Dotting(EDottingType::StartGame);
  DottingMsg::AdsDotting(EDottingType::ShowRV, "GameWin");
  DottingMsg::AdsDotting(EDottingType::ads_inter_succeed, "BattleOver");
  DottingMsg::Params p;
  p["stageLevel"] = "12";
  p["starCount"] = "3";
  DottingMsg::Dotting(EDottingType::battleWin, p);
  DottingMsg::Dotting("PassLevel5", &p);
  DottingMsg::Dotting("Coin_Add", nullptr);  // no parameter map: nothing is sent

  // Six calls give five names: the null map suppresses Coin_Add, whereas StartGame, called without
  // a map argument, is still sent with empty parameters.
  ASSERT_EQ(analytics.names(), (std::vector<std::string>{"StartGame", "ShowRV", "ads_inter_succeed", "battleWin", "PassLevel5"}));
  EXPECT_TRUE(analytics.events[0].params.empty());
  EXPECT_EQ(analytics.events[1].params, (engine::AnalyticsParams{{"adsRequestSource", "GameWin"}}));
  EXPECT_EQ(analytics.events[2].params, (engine::AnalyticsParams{{"adsRequestSource", "BattleOver"}}));
  EXPECT_EQ(analytics.events[3].params, (engine::AnalyticsParams{{"stageLevel", "12"}, {"starCount", "3"}}));
}

}  // namespace
