// GameFsmBattleEnd: handler of the game state BattleEnd. The battle is over; the result screens follow.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmBattleEnd : public GameFsmBase {
 public:
  GameFsmBattleEnd() { SelfState = EGameFsmState::BattleEnd; }

 protected:
  void OnEnter() override;
};
