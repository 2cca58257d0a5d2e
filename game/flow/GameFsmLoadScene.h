// GameFsmLoadScene: handler of the game state LoadScene. It loads the scene of the mission's
// stage (replacing the loaded one; the persistent objects stay), has the environment take
// the stage's light and fog, then moves on to LoadStage. A stage without a scene skips the load.
// Windowed, the load starts once the loading cover hides the whole screen.
#pragma once
#include <deque>
#include <functional>

#include "game/flow/GameFsmBase.h"

class GameFsmLoadScene : public GameFsmBase {
 public:
  GameFsmLoadScene() { SelfState = EGameFsmState::LoadScene; }
  // The scene-loading step.
  static void LoadScene();

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  static inline std::deque<std::function<void()>> _actions;
  static inline bool _isNextLoad = false;
  static inline float _coverWait = 0.f;  // unscaled seconds waited for the cover
};
