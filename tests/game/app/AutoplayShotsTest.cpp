// The moments a windowed autoplay run takes pictures of, found in real battles: a barrel
// chain is taken when one blast has set off another (and not for a barrel going off alone).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/app/AutoplayShots.h"
#include "game/stage/ExplosiveBase.h"
#include "game/stage/GameSceneMsg.h"
#include "game/stage/StageItemObjBase.h"
#include "support/BattleStart.h"
#include "support/GameHarness.h"

namespace {

TEST(AutoplayShots, ABarrelChainIsTakenWhenOneBlastSetsOffAnotherAndNotForOneBarrelAlone) {
  struct Case {
    int32_t mission;
    size_t explosives;  // on its stage
    bool chain;         // within each other's blast
  };
  // Mission 11: two gas tanks 7.8 apart (a tank's blast reaches 10); mission 3: one barrel.
  for (const Case& c : {Case{11, 2, true}, Case{3, 1, false}}) {
    auto game = std::make_unique<GameHarness>();
    ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
    ASSERT_TRUE(StartBattle(*game, c.mission)) << c.mission;
    AutoplayShots::Configure(game->dataDir());
    {
      AutoplayShots shots;
      std::vector<ExplosiveBase*> explosives;
      for (StageItemObjBase* item : GameSceneMsg::StageItems)
        if (auto* e = dynamic_cast<ExplosiveBase*>(item)) explosives.push_back(e);
      ASSERT_EQ(explosives.size(), c.explosives) << c.mission;
      explosives.front()->UnderAttack(100000, 0.f);  // a round sets it off
      for (int i = 0; i < 180; ++i) {
        game->Frames(1);
        shots.Battle(1.f / 60.f);
      }
      for (ExplosiveBase* e : explosives) EXPECT_TRUE(e->IsExploding()) << c.mission << ": the blast reached every explosive";
      EXPECT_EQ(shots.Taken(AutoplayShots::Shot::BarrelChain), c.chain) << c.mission;
    }
    AutoplayShots::Configure("");
    game.reset();
    ClearBattleRecords();
  }
}

}  // namespace
