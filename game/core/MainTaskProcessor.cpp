#include "game/core/MainTaskProcessor.h"

#include "engine/app/Time.h"

std::deque<TaskUnit>& MainTaskProcessor::OneLoopQueues() {
  static std::deque<TaskUnit> q;
  return q;
}

std::recursive_mutex& MainTaskProcessor::OneLoopQueueLock() {
  static std::recursive_mutex m;
  return m;
}

void MainTaskProcessor::AppendOneAction(std::function<void()> call, float delayTime) {
  TaskUnit unit;
  unit.Action = std::move(call);
  unit.Interval = delayTime;
  unit.LoopTimes = 1;
  AppendOneAction(std::move(unit));
}

void MainTaskProcessor::AppendOneAction(TaskUnit unit) {
  std::lock_guard lock(OneLoopQueueLock());
  OneLoopQueues().push_back(std::move(unit));
}

void MainTaskProcessor::Update(float deltaTime) {
  std::lock_guard lock(OneLoopQueueLock());
  auto& q = OneLoopQueues();
  // Units appended by a callback are reached in this same step.
  for (size_t i = 0; i < q.size();) {
    TaskUnit& unit = q[i];
    unit.CurrWait += deltaTime;
    if (!(unit.Interval > unit.CurrWait)) {
      if (unit.Action) unit.Action();
      TaskUnit& u = q[i];  // same element: the deque only grew at the back
      u.CurrWait = 0.f;
      u.CurrLoopTimes += 1;
      if (u.LoopTimes != -1 && u.CurrLoopTimes >= u.LoopTimes) {
        q.erase(q.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
}

size_t MainTaskProcessor::PendingCount() {
  std::lock_guard lock(OneLoopQueueLock());
  return OneLoopQueues().size();
}

void MainTaskProcessor::Clear() {
  std::lock_guard lock(OneLoopQueueLock());
  OneLoopQueues().clear();
}

void MainTaskProcessorBehaviour::onUpdate() { MainTaskProcessor::Update(engine::Time::deltaTime()); }
