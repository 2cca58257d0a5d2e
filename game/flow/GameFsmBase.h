// GameFsmBase: base of the handlers of the game's top-level states. Entering a state first
// makes it current (which reports "GameFsm" + the state's name) and only then runs the
// handler's own entry work, so that work always sees the new state as current.
#pragma once
#include "game/core/FsmBase.h"
#include "game/flow/EGameFsmState.h"

class GameFsm;

class GameFsmBase : public FsmBase {
 public:
  EGameFsmState SelfState = EGameFsmState::LoginLoading;
  GameFsm* This = nullptr;

  // Creation step, run once when the handler is bound to its machine; sets SelfState.
  virtual void OnCreate() {}
  // True when this handler's state is not the current one.
  bool NotState() const;

 protected:
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

 private:
  void onStateEnter(engine::Animator& animator) final;
  void onStateUpdate(engine::Animator& animator) final;
  void onStateExit(engine::Animator& animator) final;
};
