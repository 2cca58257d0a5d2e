/*
 * Links animation callbacks to the handlers' hooks, which run only once a controller is found.
 */
#include "game/weapons/WeaponFsmBase.h"

#include "game/weapons/WeaponControllerBase.h"

void WeaponFsmBase::onStateEnter(engine::Animator& animator) {
  CacheOwner(animator);
  if (!_weapon) _weapon = animator.node().getComponent<WeaponControllerBase>();
  if (!_weapon) return;
  // Set before OnEnter, so a trigger asked for there is not overwritten by this state.
  _weapon->SetFsm(_selfState);
  OnEnter();
}

void WeaponFsmBase::onStateUpdate(engine::Animator&) {
  if (!_weapon || NotState()) return;
  OnUpdate();
}

void WeaponFsmBase::onStateExit(engine::Animator&) {
  // No NotState check here: a trigger has often changed the current state already, and the
  // clean-up must still run.
  if (_weapon) OnExit();
}

bool WeaponFsmBase::NotState() const { return !_weapon || _weapon->CurFsmState != _selfState; }
