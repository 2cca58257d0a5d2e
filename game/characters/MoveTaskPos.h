// MoveTaskPos: a task slot whose target is a fixed point.
#pragma once
#include "game/characters/MoveTaskBase.h"

class MoveTaskPos : public MoveTaskBase {
 public:
  explicit MoveTaskPos(EMoveTaskType type) : MoveTaskBase(type, ENavTargetType::Pos) {}
  engine::Vec3 Pos{0.f};
  using MoveTaskBase::Reset;
  void Reset(const engine::Vec3& pos, ENavMoveType moveType) override {
    Arm(moveType);
    Pos = pos;
  }
};
