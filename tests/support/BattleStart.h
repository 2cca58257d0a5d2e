// Starting a real battle in a booted game, as the tests of what a battle shows need it: the
// guide cards are marked seen (none opens), the mission is jumped to and loaded, and the aim
// press that starts the battle is sent once the battle screen is up.
#pragma once
#include <cstdint>

#include "game/battle/GameModeBase.h"
#include "game/characters/CharacterMsg.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameGuideModel.h"
#include "game/flow/GameFsm.h"
#include "game/stage/GameSceneMsg.h"
#include "game/weapons/WeaponsEvents.h"
#include "support/GameHarness.h"

// From the hub into Battling on `mission`; false when a state was not reached in time.
inline bool StartBattle(GameHarness& game, int32_t mission) {
  auto& guide = GameGuideModel::Data();
  guide.Headshot = true;
  for (int i = 0; i < 100; ++i) guide.Zombies.push_back(i), guide.StageItem.push_back(i);
  EventSystemEx::Send<EGameEvent::JumpMission>(EventInt(mission));
  GameFsm::LoadScene();
  if (!game.RunUntilState("BattleEnter", 1800)) return false;
  game.Frames(60);  // the battle screen and the gun are in
  EventSystemEx::Send<EGameEvent::SyncTouchState>(EdTouchState(ETouchState::DownAim));
  return game.RunUntilState("Battling", 60);
}

// The battle's class-wide records, cleared after the harness has gone.
inline void ClearBattleRecords() {
  CharacterMsg::ResetForTests();
  GameSceneMsg::ResetForTests();
  GameModeBase::ResetForTests();
}
