// Stage items carry their head panels: a stage's barrels, alarms and safe houses each get the
// icon of their kind over them, and lose it when they are destroyed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/battle/GameModeBase.h"
#include "game/characters/CharacterMsg.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameGuideModel.h"
#include "game/flow/GameFsm.h"
#include "game/pool/AtlasManager.h"
#include "game/stage/GameSceneMsg.h"
#include "game/stage/StageItemObjBase.h"
#include "game/ui/UiSceneObjHeadPanel.h"
#include "game/ui/UiManager.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

namespace {

// Drives one headless game from the refuge into mission 8, then checks the items in
// GameSceneMsg::StageItems against the panels they carry. Panel and item must point at each other,
// and the icon must be the atlas sprite for the item's kind. One alarm is then destroyed, and the
// list is counted again. The guide data has to be filled before the mission is loaded, and the
// harness has to go before the static state is reset.
TEST(SceneObjHeadPanel, EveryStageItemShowsTheIconOfItsKindUntilItIsDestroyed) {
  auto game = std::make_unique<GameHarness>();
  ASSERT_TRUE(game->RunUntilState("EnterRefuge"));
  auto& guide = GameGuideModel::Data();  // no guide card before the battle
  guide.Headshot = true;
  for (int i = 0; i < 100; ++i) guide.Zombies.push_back(i), guide.StageItem.push_back(i);
  // Mission 8: a barrel and an alarm.
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(8));
  GameFsm::LoadScene();
  ASSERT_TRUE(game->RunUntilState("BattleEnter", 1800));
  game->Frames(30);

  // Also the list of kinds the stage may hold: the count() check in the loop stops the test on
  // another kind before at() could throw. A stronghold is accepted but not required.
  const std::map<EObjType, std::string> icons = {
      {EObjType::Explosive, "ObjIconExplosive"}, {EObjType::Alarm, "ObjIconAlarm"}, {EObjType::Stronghold, "ObjIconStronghold"}};
  std::map<EObjType, int> seen;
  ASSERT_FALSE(GameSceneMsg::StageItems.empty());
  for (StageItemObjBase* item : GameSceneMsg::StageItems) {
    ASSERT_TRUE(item && item->IsActive);
    auto* panel = dynamic_cast<UiSceneObjHeadPanel*>(item->HeadPanel());
    ASSERT_NE(panel, nullptr) << item->node().name();
    EXPECT_TRUE(panel->IsActive && panel->IsShow());
    EXPECT_EQ(panel->StageItem(), item);
    ASSERT_TRUE(icons.count(item->ObjType())) << item->node().name();
    EXPECT_EQ(panel->imgIcon->sprite(), AtlasManager::GetSprite(EAtlasType::UiCommonAtlas, icons.at(item->ObjType())))
        << item->node().name();
    // Two missing sprites would compare equal in the check above, so the sprite itself must also
    // be non-null.
    EXPECT_NE(panel->imgIcon->sprite(), nullptr);
    ++seen[item->ObjType()];
  }
  // A kind that was not met reads as 0 through operator[], so its absence fails here.
  EXPECT_GE(seen[EObjType::Explosive], 1);
  EXPECT_EQ(seen[EObjType::Alarm], 1);

  // A destroyed alarm loses its panel; the others keep theirs.
  StageItemObjBase* alarm = nullptr;
  for (StageItemObjBase* item : GameSceneMsg::StageItems)
    if (item->ObjType() == EObjType::Alarm) alarm = item;
  ASSERT_NE(alarm, nullptr);
  // Fetched before the blow, because HeadPanel() returns null afterwards and the released panel is
  // still to be inspected.
  auto* panel = dynamic_cast<UiSceneObjHeadPanel*>(alarm->HeadPanel());
  alarm->UnderAttack(100000, 10.f);
  game->Frames(2);
  EXPECT_TRUE(alarm->IsDead);
  EXPECT_EQ(alarm->HeadPanel(), nullptr);
  EXPECT_FALSE(panel->IsActive) << "released to its pool";
  int shown = 0;
  for (StageItemObjBase* item : GameSceneMsg::StageItems)
    if (item->HeadPanel()) ++shown;
  // The dead alarm stays in StageItems without a panel: with two items, one panel is left.
  EXPECT_EQ(shown, static_cast<int>(GameSceneMsg::StageItems.size()) - 1);
  // Reset by hand so that the game is gone before the statics below are cleared; left to the end
  // of the scope, it would be destroyed after them.
  game.reset();
  CharacterMsg::ResetForTests();
  GameSceneMsg::ResetForTests();
  GameModeBase::ResetForTests();
}

}  // namespace
