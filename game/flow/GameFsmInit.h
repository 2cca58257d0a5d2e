// GameFsmInit: handler of the game state Init, the one-time start-up. Its entry reads the
// configuration and tables, creates the six models and has the settings announced; then
// three steps run one at a time behind a gate, each opening it when its asynchronous work is
// done: the long-lived logic objects, the preloaded instances, and the hub's content. An
// empty queue with the gate open moves on to the hub.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "game/flow/GameFsmBase.h"

class GameFsmInit : public GameFsmBase {
 public:
  GameFsmInit() { SelfState = EGameFsmState::Init; }

  // The three start-up steps.
  static void AddLogic();
  static void Pretreatment();
  static void LoadRefugeScene();
  static bool IsNextLoad() { return _isNextLoad; }
  static size_t PendingSteps() { return _actions.size(); }
  // A developer jump (--mission N): once the models exist, Init makes mission N current and
  // the furthest reached, as the developer panel's stage jump does. 0: no jump.
  static void SetStartMission(int32_t mission) { _startMission = mission; }
  static int32_t StartMission() { return _startMission; }

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  static inline std::deque<std::function<void()>> _actions;
  static inline bool _isNextLoad = false;
  static inline int32_t _startMission = 0;
};
