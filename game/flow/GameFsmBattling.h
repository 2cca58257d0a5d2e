// GameFsmBattling: handler of the game state Battling. The battle runs.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmBattling : public GameFsmBase {
 public:
  GameFsmBattling() { SelfState = EGameFsmState::Battling; }

 protected:
  void OnEnter() override;
};
