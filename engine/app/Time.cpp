#include "engine/app/Time.h"

namespace engine {

void Time::beginFrame(float unscaledDelta) {
  if (unscaledDelta < 0.f) unscaledDelta = 0.f;
  // A long stall (window dragged, debugger) must not turn into one giant step.
  if (unscaledDelta > 0.1f) unscaledDelta = 0.1f;
  _unscaledDelta = unscaledDelta;
  _deltaTime = unscaledDelta * _timeScale;
  _unscaledTime += unscaledDelta;
  _time += _deltaTime;
  ++_frameCount;
}

void Time::reset() {
  _deltaTime = _unscaledDelta = 0.f;
  _time = _unscaledTime = 0.0;
  _timeScale = 1.f;
  _frameCount = 0;
  _targetFrameRate = 60;
}

}  // namespace engine
