// GameFsmBattleEnter: handler of the game state BattleEnter. Guide, new-gun reward and weapon take-out; waits for the player's first aim touch.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmBattleEnter : public GameFsmBase {
 public:
  GameFsmBattleEnter() { SelfState = EGameFsmState::BattleEnter; }
  void OnCreate() override;

 protected:
  void OnEnter() override;
};
