// MoveTaskTf: a task slot whose target is a node that may move (a character, a marker).
#pragma once
#include "game/characters/MoveTaskBase.h"

class MoveTaskTf : public MoveTaskBase {
 public:
  explicit MoveTaskTf(EMoveTaskType type) : MoveTaskBase(type, ENavTargetType::Tf) {}
  engine::Node* Tf = nullptr;
  using MoveTaskBase::Reset;
  void Reset(engine::Node* tf, ENavMoveType moveType) override {
    Arm(moveType);
    Tf = tf;
  }
};
