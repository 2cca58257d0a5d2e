// The zombie's state handlers, one per EZombieAniState, bound by state name to the zombie's
// animator (ZombieFsmEnterIdle ... ZombieFsmWinGrow). Each runs SetFsm when its state is
// entered; its update does nothing once the zombie has been sent to another state.
#pragma once
#include "engine/anim/Animator.h"
#include "game/characters/EZombieAniState.h"

class ZombieBase;
class MoveTaskDrive;

class ZombieFsmBase : public engine::AnimatorStateHandler {
 public:
  ZombieFsmBase(ZombieBase& zombie, EZombieAniState self);
  bool NotState() const;
  void onStateEnter(engine::Animator& a) override;
  void onStateUpdate(engine::Animator& a) override;

 protected:
  virtual void Enter() {}
  virtual void Update() {}
  ZombieBase& _;
  MoveTaskDrive& _move;
  const EZombieAniState _selfState;
};

// Binds one handler per state to the animator (the states must exist in its graph).
void BindZombieFsm(ZombieBase& zombie, engine::Animator& ani);
