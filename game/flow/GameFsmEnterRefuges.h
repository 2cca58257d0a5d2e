// GameFsmEnterRefuges: handler of the game state EnterRefuge. The refuge hub between missions.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmEnterRefuges : public GameFsmBase {
 public:
  GameFsmEnterRefuges() { SelfState = EGameFsmState::EnterRefuge; }

 protected:
  void OnEnter() override;
  void OnExit() override;
};
