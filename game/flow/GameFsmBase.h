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

  // Whether a load may start: windowed, once the loading cover hides the whole screen (the
  // frames behind it are then neither drawn nor held to the frame rate, so the load runs at
  // full speed and no half-covered frame stalls on screen), or when `waited` (unscaled
  // seconds, kept by the caller and counted here) passes a second; headless, at once (its
  // frames are never drawn, and a scripted run's frames stay where its script expects them).
  static bool LoadMayStart(float& waited);

 private:
  void onStateEnter(engine::Animator& animator) final;
  void onStateUpdate(engine::Animator& animator) final;
  void onStateExit(engine::Animator& animator) final;
};
