// IAlarm: something an alarm can call to its position (zombies run there).
#pragma once
#include "engine/app/Math.h"

class IAlarm {
 public:
  virtual ~IAlarm() = default;
  virtual void AlarmTraceToPos(const engine::Vec3& position) = 0;
};
