// GameFsmLoadStage: handler of the game state LoadStage. Sets up the mission's game mode, which places the stage's content.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmLoadStage : public GameFsmBase {
 public:
  GameFsmLoadStage() { SelfState = EGameFsmState::LoadStage; }

 protected:
  void OnEnter() override;
};
