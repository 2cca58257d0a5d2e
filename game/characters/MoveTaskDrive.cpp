/*
 * Keeps one slot per movement task kind and steers the nav agent by the current one. SetTask arms
 * a slot, TryGetNewTask picks a more urgent armed one, ExecuteTask makes it current and sends the
 * agent off, and CheckMoved ends it on arrival. Arming alone moves nobody unless that kind is
 * already current. The text functions at the end describe the slots for display.
 */
#include "game/characters/MoveTaskDrive.h"

#include <sstream>
#include <stdexcept>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterNpc.h"

const char* MoveTaskTypeName(EMoveTaskType type) {
  switch (type) {
    case EMoveTaskType::Waring: return "Waring";
    case EMoveTaskType::FollowEnemy: return "FollowEnemy";
    case EMoveTaskType::EnterCity: return "EnterCity";
    case EMoveTaskType::Patrol: return "Patrol";
  }
  return "";
}

const char* NavMoveTypeName(ENavMoveType type) { return type == ENavMoveType::Run ? "Run" : "Walk"; }

MoveTaskDrive::MoveTaskDrive(engine::NavAgent* agent, CharacterNpc* character) : Agent(agent), _character(character) {
  // Slot index equals enum value; Task lookups aside, TryGetNewTask depends on this order for
  // priority.
  for (int i = 0; i < kMoveTaskTypeCount; ++i) {
    const auto type = static_cast<EMoveTaskType>(i);
    if (type == EMoveTaskType::FollowEnemy)
      _tasks[i] = std::make_unique<MoveTaskTf>(type);
    else
      _tasks[i] = std::make_unique<MoveTaskPos>(type);
  }
}

// The agent keeps its destination; only the slots and the current task are reset.
void MoveTaskDrive::TaskClear() {
  for (auto& t : _tasks) t->Init();
  CurTask = nullptr;
}

void MoveTaskDrive::SetTask(EMoveTaskType type, const engine::Vec3& pos, ENavMoveType moveType) {
  MoveTaskBase* task = Task(type);
  task->Reset(pos, moveType);
  // TryGetNewTask never returns the kind already running, so a new target for it has to be applied
  // here.
  if (CurTask && CurTask->TaskType == type) Apply(task);
}

void MoveTaskDrive::SetTask(EMoveTaskType type, engine::Node* tf, ENavMoveType moveType) {
  MoveTaskBase* task = Task(type);
  task->Reset(tf, moveType);
  if (CurTask && CurTask->TaskType == type) {
    // TryUpdatePos follows MoveTf rather than the slot, so without this the agent would go on
    // chasing the old node.
    if (task->IsMoveTf()) MoveTf = static_cast<MoveTaskTf*>(task)->Tf;
    Apply(task);
  }
}

void MoveTaskDrive::Apply(MoveTaskBase* task) {
  _character->SetNavMoveType(task->MoveType);
  if (task->IsMoveTf()) {
    engine::Node* tf = static_cast<MoveTaskTf*>(task)->Tf;
    // Without a target node the gait still changes but the destination stays.
    if (tf) SetDestination(task->MoveType, tf->position());
  } else {
    SetDestination(task->MoveType, static_cast<MoveTaskPos*>(task)->Pos);
  }
}

// Walks from the most urgent kind and stops at the current one. While EnterCity (2) runs, only
// Waring (0) and FollowEnemy (1) can replace it; Patrol (3) is not reached.
MoveTaskBase* MoveTaskDrive::TryGetNewTask() const {
  for (const auto& t : _tasks) {
    if (CurTask && t->TaskType == CurTask->TaskType) return nullptr;
    if (t->TaskState) return t.get();
  }
  return nullptr;
}

// A null task leaves no current task, and BeginNavMove then returns without touching the agent.
void MoveTaskDrive::ExecuteTask(MoveTaskBase* task, bool isAniMove) {
  (void)isAniMove;
  CurTask = task;
  if (task && task->IsMoveTf()) MoveTf = static_cast<MoveTaskTf*>(task)->Tf;
  if (task) _character->SetNavMoveType(task->MoveType);
  BeginNavMove();
}

void MoveTaskDrive::BeginNavMove() {
  if (_character->IsDead || !CurTask) return;
  engine::Vec3 target;
  if (auto* p = dynamic_cast<MoveTaskPos*>(CurTask)) {
    target = p->Pos;
  } else if (auto* f = dynamic_cast<MoveTaskTf*>(CurTask)) {
    if (!f->Tf) return;
    target = f->Tf->position();
  } else {
    throw std::out_of_range("CurTask");
  }
  SetDestination(CurTask->MoveType, target);
}

void MoveTaskDrive::SetDestination(ENavMoveType moveType, const engine::Vec3& pos) {
  if (_character->IsDead || !Agent) return;
  Agent->speed = moveType == ENavMoveType::Run ? _character->RunSpeed() : _character->WalkSpeed();
  Agent->setDestination(pos);
}

// A dead character counts as arrived, though its task is not finished. The distance is read only
// once no path is pending.
bool MoveTaskDrive::CheckMoved() {
  if (_character->IsDead) return true;
  if (!Agent || Agent->pathPending()) return false;
  if (Agent->remainingDistance() <= Agent->stoppingDistance) {
    TaskFinish();
    return true;
  }
  return false;
}

void MoveTaskDrive::TaskFinish() {
  if (CurTask && CurTask->TaskState) {
    // Disarm before dropping the pointer: a slot left armed would be returned by TryGetNewTask
    // again.
    CurTask->Finish();
    CurTask = nullptr;
  }
}

// Refreshes the destination only; speed and gait stay as last set.
void MoveTaskDrive::TryUpdatePos() {
  if (!CurTask || !CurTask->IsMoveTf() || !MoveTf || !Agent) return;
  Agent->setDestination(MoveTf->position());
}

bool MoveTaskDrive::TryAwakeTask() {
  if (!CurTask) return false;
  ExecuteTask(CurTask);
  return true;
}

// CurTask is kept, so TryAwakeTask can send its destination again.
void MoveTaskDrive::StopMove() {
  if (Agent) Agent->setStopped(true);
}

namespace {
std::string PointText(const engine::Vec3& p) {
  std::ostringstream o;
  o.setf(std::ios::fixed);
  o.precision(2);
  o << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return o.str();
}
const char* BoolText(bool b) { return b ? "True" : "False"; }
engine::Vec3 TargetOf(const MoveTaskBase* t) {
  if (auto* p = dynamic_cast<const MoveTaskPos*>(t)) return p->Pos;
  if (auto* f = dynamic_cast<const MoveTaskTf*>(t); f && f->Tf) return f->Tf->position();
  // A follow task without a node prints as the origin, so (0.00, 0.00, 0.00) may mean no target.
  return engine::Vec3(0.f);
}
}  // namespace

std::string MoveTaskDrive::GetTaskInfo(const MoveTaskBase* task) {
  if (!task || (!dynamic_cast<const MoveTaskPos*>(task) && !dynamic_cast<const MoveTaskTf*>(task))) return "NULL";
  return std::string("任务类型[") + MoveTaskTypeName(task->TaskType) + "],任务状态[" + BoolText(task->TaskState) + "],移动类型[" +
         NavMoveTypeName(task->MoveType) + "],任务坐标" + PointText(TargetOf(task));
}

std::string MoveTaskDrive::OutputTaskList() const {
  std::string out = "\t\t\t\t<丧尸任务列表>\n";
  for (const auto& t : _tasks) {
    out += std::string("任务类型[") + MoveTaskTypeName(t->TaskType) + "]\t任务状态[" + BoolText(t->TaskState) + "]";
    // Disarming leaves the node pointer in the slot, so an unarmed follow task's target is not
    // read.
    if (!t->IsMoveTf() || t->TaskState) out += "\t任务坐标" + PointText(TargetOf(t.get()));
    out += "\n";
  }
  return out;
}
