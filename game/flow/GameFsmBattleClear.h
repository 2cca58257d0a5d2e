// GameFsmBattleClear: handler of the game state BattleClear. Everything of the battle is cleared and the next state is chosen by the exit
// type.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmBattleClear : public GameFsmBase {
 public:
  GameFsmBattleClear() { SelfState = EGameFsmState::BattleClear; }

 protected:
  void OnEnter() override;
  void OnExit() override;
};
