// GameFsmInit: handler of the game state Init. Start-up: tables, models, logic objects and preloads, one gated step at a time; then the hub.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmInit : public GameFsmBase {
 public:
  GameFsmInit() { SelfState = EGameFsmState::Init; }

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  bool _done = false;
};
