// MainTaskProcessor: delayed and repeated callbacks on scaled game time (they stop while
// the game is paused). Its per-frame step belongs to the persistent scene component
// MainTaskProcessorBehaviour.
#pragma once
#include <mutex>
#include <vector>

#include "engine/app/InplaceFunction.h"
#include "engine/scene/Component.h"

// A delayed callback's work. Its captures live inside it: actions are appended in the middle
// of battle frames (a round's impact, a hit's blood sound) and must not allocate.
using TaskAction = engine::InplaceFunction<void(), 64>;

// One delayed callback.
struct TaskUnit {
  TaskAction Action;
  float Interval = 0.f;   // seconds to wait before each run
  int LoopTimes = 1;      // runs; -1 without end
  float CurrWait = 0.f;   // seconds waited since the last run
  int CurrLoopTimes = 0;  // runs done
};

class MainTaskProcessor {
 public:
  // Runs call once, delayTime seconds of game time from now.
  static void AppendOneAction(TaskAction call, float delayTime);
  // Appends a prepared unit unchanged.
  static void AppendOneAction(TaskUnit unit);
  // The per-frame step: advances every unit by deltaTime and runs the due ones.
  static void Update(float deltaTime);
  static size_t PendingCount();
  // Drops every pending unit (tests).
  static void Clear();

 private:
  // The units in the order they were appended. A due unit's Action is moved out while it runs,
  // so callbacks may append more (the list may grow and move) without moving it under its own
  // feet. The room is kept between steps: steady play allocates nothing.
  static std::vector<TaskUnit>& OneLoopQueues();
  static std::recursive_mutex& OneLoopQueueLock();
};

// The scene component that steps the processor each frame.
class MainTaskProcessorBehaviour : public engine::Component {
 public:
  const char* typeName() const override { return "MainTaskProcessor"; }

 protected:
  void onUpdate() override;
};
