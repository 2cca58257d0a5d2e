// The back-to-refuge buttons of the win, loss and pause pages carry a badge that shows exactly
// while a newly discovered creature waits unread in the bestiary, and wiggles while it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/GameModeBase.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/CreaturesModel.h"
#include "game/data/LdCenter.h"
#include "game/ui/UiBattlePaused.h"
#include "game/ui/UiBtRefuges.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/ui/UiManager.h"
#include "support/HubFixture.h"
#include "support/UiQueries.h"

namespace {

class RefugeBadgeTest : public HubFixture {
 protected:
  // A won battle with three kills of kind 1: enough to discover it (its notes still unread).
  void DiscoverACreature() {
    LdCenter::LdConfig->refugeDes1 = 3;
    EdBattleDeathData d;
    d.Zombies[1] = 3;
    EventSystemEx::Send<EGameEvent::SyncBattleData>(d);
    ASSERT_GT(CreaturesModel::NewCreatures(), 0);
  }
  // Opens one of the pages and gives back its hub button's badge.
  UiBtRefuges* OpenPage(const std::string& page) {
    MissionModel::SetCurMissionId(21);  // far enough on for the win page's hub button
    if (page == "win") UiGameWin::OpenUi(std::make_shared<UcdGameWinData>(20, GameModeBase::RewardOf(3, 7, 3)));
    if (page == "loss") UiGameFailed::OpenUi("GAME OVER");
    if (page == "pause") UiBattlePaused::ShowUi();
    game->Frames(40);
    if (page == "win") return Badge(FindActive<UiGameWin>(Root()) ? FindActive<UiGameWin>(Root())->btRefuges : nullptr);
    if (page == "loss") return Badge(FindActive<UiGameFailed>(Root()) ? FindActive<UiGameFailed>(Root())->btRefuges : nullptr);
    return Badge(UiBattlePaused::Open() ? UiBattlePaused::Open()->btHome : nullptr);
  }
  static UiBtRefuges* Badge(engine::Button* b) { return b ? b->node().getComponent<UiBtRefuges>() : nullptr; }
};

TEST_F(RefugeBadgeTest, TheHubButtonsShowTheBadgeExactlyWhileANewCreatureIsUnread) {
  for (const char* page : {"win", "loss", "pause"}) {
    for (bool discovered : {false, true}) {
      Restart();
      if (discovered) DiscoverACreature();
      UiBtRefuges* badge = OpenPage(page);
      ASSERT_NE(badge, nullptr) << page;
      ASSERT_NE(badge->redState, nullptr) << page;
      ASSERT_GT(ShownAlpha(badge->node()), 0.9f) << page << ": the hub button itself is on screen";
      EXPECT_EQ(ShownAlpha(*badge->redState) > 0.9f, discovered) << page << (discovered ? ": a new creature" : ": nothing new");
      if (!discovered) continue;
      // It wiggles: its angle changes from frame to frame (on the paused page too, game time stopped).
      float turned = 0.f;
      for (int i = 0; i < 30; ++i) {
        game->Frames(1);
        turned = std::max(turned, std::abs(badge->tfRed->localEulerAngles().z > 180.f ? badge->tfRed->localEulerAngles().z - 360.f
                                                                                      : badge->tfRed->localEulerAngles().z));
      }
      EXPECT_GT(turned, 5.f) << page;
    }
  }
}

}  // namespace
