// MoveTaskBase: one movement task slot of a character: its kind, the kind of its target, the
// gait it was last armed with and whether it is armed.
#pragma once
#include "engine/app/Math.h"
#include "game/characters/EMoveTaskType.h"

namespace engine {
class Node;
}

class MoveTaskBase {
 public:
  MoveTaskBase(EMoveTaskType taskType, ENavTargetType targetType) : NavTargetType(targetType), TaskType(taskType) {}
  virtual ~MoveTaskBase() = default;

  const ENavTargetType NavTargetType;
  ENavMoveType MoveType = ENavMoveType::Walk;
  const EMoveTaskType TaskType;
  bool TaskState = false;
  bool IsMoveTf() const { return NavTargetType == ENavTargetType::Tf; }

  void Init() { TaskState = false; }
  void Finish() { TaskState = false; }
  virtual void Reset(const engine::Vec3& pos, ENavMoveType moveType) {
    (void)pos;
    Arm(moveType);
  }
  virtual void Reset(engine::Node* tf, ENavMoveType moveType) {
    (void)tf;
    Arm(moveType);
  }

 protected:
  void Arm(ENavMoveType moveType) {
    TaskState = true;
    MoveType = moveType;
  }
};
