// WeaponFsmBase: the base of the weapon's state handlers, one per animation state. Entering
// the state finds the weapon controller (first time only) and tells it the state; each frame
// the handler acts only while the controller still has its state as the current one, so a
// trigger asked for by a handler or an event stops the old state's work at once.
#pragma once
#include "game/core/FsmBase.h"
#include "game/weapons/EWeaponFsmState.h"

class WeaponControllerBase;

class WeaponFsmBase : public FsmBase {
 public:
  explicit WeaponFsmBase(EWeaponFsmState selfState) : _selfState(selfState) {}
  void onStateEnter(engine::Animator& animator) final;
  void onStateUpdate(engine::Animator& animator) final;
  void onStateExit(engine::Animator& animator) final;
  EWeaponFsmState SelfState() const { return _selfState; }
  // True when the controller's current state is not this handler's.
  bool NotState() const;

 protected:
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}
  WeaponControllerBase* _weapon = nullptr;
  EWeaponFsmState _selfState;
};
