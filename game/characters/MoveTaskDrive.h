// MoveTaskDrive: a character's four movement task slots in priority order (Waring,
// FollowEnemy, EnterCity, Patrol) and the one being executed. Behaviour code arms slots;
// state handlers pick the most urgent one that outranks the current task and the drive
// steers the navigation agent to it. Arming never interrupts the current task unless it is
// that task's own slot, which then applies at once. Nothing allocates after construction.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/characters/MoveTaskPos.h"
#include "game/characters/MoveTaskTf.h"

namespace engine {
class NavAgent;
}
class CharacterNpc;

class MoveTaskDrive {
 public:
  MoveTaskDrive(engine::NavAgent* agent, CharacterNpc* character);

  engine::NavAgent* Agent = nullptr;
  MoveTaskBase* CurTask = nullptr;
  engine::Node* MoveTf = nullptr;

  MoveTaskBase* Task(EMoveTaskType type) const { return _tasks[static_cast<size_t>(type)].get(); }
  void TaskClear();
  void SetTask(EMoveTaskType type, const engine::Vec3& pos, ENavMoveType moveType);
  void SetTask(EMoveTaskType type, engine::Node* tf, ENavMoveType moveType);
  // The most urgent armed slot that outranks the current task, or none.
  MoveTaskBase* TryGetNewTask() const;
  void ExecuteTask(MoveTaskBase* task, bool isAniMove = false);
  void BeginNavMove();
  void SetDestination(ENavMoveType moveType, const engine::Vec3& pos);
  // True on arrival (or when the character is dead); arrival ends the current task.
  bool CheckMoved();
  void TaskFinish();
  void TryUpdatePos();
  // Executes the current task again; false without one.
  bool TryAwakeTask();
  void StopMove();
  bool IsCurTask(EMoveTaskType type) const { return CurTask && CurTask->TaskType == type; }

  static std::string GetTaskInfo(const MoveTaskBase* task);
  std::string OutputTaskList() const;

 private:
  void Apply(MoveTaskBase* task);
  std::array<std::unique_ptr<MoveTaskBase>, kMoveTaskTypeCount> _tasks;
  CharacterNpc* _character = nullptr;
};
