// GameFsmLoadScene: handler of the game state LoadScene. Loads the mission's stage scene, then moves on to LoadStage.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmLoadScene : public GameFsmBase {
 public:
  GameFsmLoadScene() { SelfState = EGameFsmState::LoadScene; }

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  bool _requested = false;
};
