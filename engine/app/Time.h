// Time: the frame clocks every module reads. Scaled time (deltaTime, time) follows the
// global time scale; unscaled time does not. The frame counter counts every frame, paused
// or not. Set by the engine's loop at the start of each frame.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return _deltaTime; }              // scaled seconds this frame
  static float unscaledDeltaTime() { return _unscaledDelta; }  // real seconds this frame
  static double time() { return _time; }                       // scaled seconds since start
  static double unscaledTime() { return _unscaledTime; }       // real seconds since start
  static float timeScale() { return _timeScale; }
  static void setTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
  static int64_t frameCount() { return _frameCount; }
  // The frame rate the loop paces windowed frames to (0 = as fast as possible).
  static int targetFrameRate() { return _targetFrameRate; }
  static void setTargetFrameRate(int fps) { _targetFrameRate = fps; }

  // Called by the loop (and by tests that step time by hand).
  static void beginFrame(float unscaledDelta);
  static void reset();

 private:
  static inline float _deltaTime = 0.f;
  static inline float _unscaledDelta = 0.f;
  static inline double _time = 0.0;
  static inline double _unscaledTime = 0.0;
  static inline float _timeScale = 1.f;
  static inline int64_t _frameCount = 0;
  static inline int _targetFrameRate = 60;
};

}  // namespace engine
