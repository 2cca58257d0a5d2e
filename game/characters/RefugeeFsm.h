// The refugee's state handlers, one per ERefugeeState that has behaviour (Run has none),
// bound by state name to the refugee's animator.
#pragma once
#include "engine/anim/Animator.h"
#include "game/characters/ERefugeeState.h"

class RefugeeNpc;
class MoveTaskDrive;
class MoveTaskBase;

class RefugeeFsmBase : public engine::AnimatorStateHandler {
 public:
  RefugeeFsmBase(RefugeeNpc& refugee, ERefugeeState self);
  bool NotState() const;
  void onStateEnter(engine::Animator& a) override;
  void onStateUpdate(engine::Animator& a) override;

 protected:
  virtual void Enter() {}
  virtual void Update() {}
  // The celebrations act whatever state the refugee was last sent to.
  virtual bool AlwaysUpdate() const { return false; }
  RefugeeNpc& _;
  MoveTaskDrive& _move;
  const ERefugeeState _selfState;
};

void BindRefugeeFsm(RefugeeNpc& refugee, engine::Animator& ani);
