/*
 * Keeps one process-wide list of delayed callbacks behind one lock. Appending adds a unit to the
 * list; the behaviour's per-frame Update adds the frame time to each unit's wait, runs the due
 * ones with the lock still held, and removes finished ones at the end. The lock is recursive
 * because a callback may append or clear while Update holds it.
 */
#include "game/core/MainTaskProcessor.h"

#include <algorithm>

#include "engine/app/Time.h"

std::vector<TaskUnit>& MainTaskProcessor::OneLoopQueues() {
  static std::vector<TaskUnit> q = [] {
    std::vector<TaskUnit> v;
    v.reserve(256);
    return v;
  }();
  return q;
}

std::recursive_mutex& MainTaskProcessor::OneLoopQueueLock() {
  static std::recursive_mutex m;
  return m;
}

void MainTaskProcessor::AppendOneAction(TaskAction call, float delayTime) {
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
  // Units appended by a callback are reached in this same step; finished ones are dropped at
  // the end, keeping the order of the rest.
  bool finished = false;
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i].CurrLoopTimes < 0) continue;  // finished earlier in this step
    q[i].CurrWait += deltaTime;
    if (q[i].Interval > q[i].CurrWait) continue;
    TaskAction action = std::move(q[i].Action);
    if (action) action();
    if (i >= q.size()) break;  // cleared meanwhile
    // Taken only after the callback has run, since an append may have moved the list's storage and
    // left an earlier reference dangling.
    TaskUnit& u = q[i];
    // Time beyond the interval is dropped, not carried over. With an interval of 0.5 and steps of
    // 0.2, a repeating unit runs on every third step, about every 0.6 seconds.
    u.CurrWait = 0.f;
    u.CurrLoopTimes += 1;
    if (u.LoopTimes != -1 && u.CurrLoopTimes >= u.LoopTimes) {
      u.CurrLoopTimes = -1;
      finished = true;
    } else {
      u.Action = std::move(action);
    }
  }
  if (finished) q.erase(std::remove_if(q.begin(), q.end(), [](const TaskUnit& u) { return u.CurrLoopTimes < 0; }), q.end());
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
