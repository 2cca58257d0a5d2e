// MainTaskProcessor: delayed and repeated callbacks on scaled game time (they stop while
// the game is paused). Its per-frame step belongs to the persistent scene component
// MainTaskProcessorBehaviour.
#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "engine/scene/Component.h"

// One delayed callback.
struct TaskUnit {
  std::function<void()> Action;
  float Interval = 0.f;   // seconds to wait before each run
  int LoopTimes = 1;      // runs; -1 without end
  float CurrWait = 0.f;   // seconds waited since the last run
  int CurrLoopTimes = 0;  // runs done
};

class MainTaskProcessor {
 public:
  // Runs call once, delayTime seconds of game time from now.
  static void AppendOneAction(std::function<void()> call, float delayTime);
  // Appends a prepared unit unchanged.
  static void AppendOneAction(TaskUnit unit);
  // The per-frame step: advances every unit by deltaTime and runs the due ones.
  static void Update(float deltaTime);
  static size_t PendingCount();
  // Drops every pending unit (tests).
  static void Clear();

 private:
  // Units keep their addresses while callbacks append more (deque), so a running Action is
  // never moved under its own feet.
  static std::deque<TaskUnit>& OneLoopQueues();
  static std::recursive_mutex& OneLoopQueueLock();
};

// The scene component that steps the processor each frame.
class MainTaskProcessorBehaviour : public engine::Component {
 public:
  const char* typeName() const override { return "MainTaskProcessor"; }

 protected:
  void onUpdate() override;
};
