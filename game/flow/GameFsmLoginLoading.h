// GameFsmLoginLoading: handler of the game state LoginLoading. Boot: the loading cover is shown, then the machine moves on to Init.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmLoginLoading : public GameFsmBase {
 public:
  GameFsmLoginLoading() { SelfState = EGameFsmState::LoginLoading; }

 protected:
  void OnEnter() override;
};
