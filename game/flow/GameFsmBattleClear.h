// GameFsmBattleClear: handler of the game state BattleClear. Everything of the battle is cleared and the next state is chosen by the exit
// type; windowed, once the loading cover hides the screen, so what comes next (the next scene, the
// restarted stage, the hub) is prepared behind it.
#pragma once
#include "game/flow/GameFsmBase.h"

class GameFsmBattleClear : public GameFsmBase {
 public:
  GameFsmBattleClear() { SelfState = EGameFsmState::BattleClear; }

 protected:
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

 private:
  static inline bool _dispatched = false;
  static inline float _coverWait = 0.f;  // unscaled seconds waited for the cover
};
