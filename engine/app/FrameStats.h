// FrameStats: what each frame cost the main thread. The engine records, per frame, the
// thread's CPU time, the wall time, the time spent in each phase and the heap allocations
// made on the main thread (malloc, calloc, realloc and operator new all count). --frame-stats
// FILE writes the figures as JSON at quit; the battle bot reads them per battle through
// summarize(firstFrame), so both report the same p50 / p99 / max.
//
// Allocation counting replaces the process's malloc with a counting front on glibc's own
// allocator (sanitizer builds use the sanitizer's allocation hook instead), so it also sees
// allocations made by SDL, the GL driver and the standard library on the main thread.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The frame's phases as the engine runs them; the world's own update and late update are
// folded into Update and LateUpdate.
inline constexpr int kFramePhaseCount = 10;

struct FrameSample {
  float cpuMs = 0.f;                              // main-thread CPU time of the frame (pacing excluded)
  float wallMs = 0.f;                             // wall time of the frame (pacing excluded)
  std::array<float, kFramePhaseCount> phaseMs{};  // wall time per phase on the main thread
  uint32_t allocations = 0;                       // heap allocations on the main thread
};

// p50, p99, max and mean of one figure over a run of frames. The mean of the wall time is
// what sets the frame rate: a pipelined GL driver returns quickly from most frames and
// waits in a few, so the median alone can show a rate the run never reached.
struct FrameFigure {
  double p50 = 0.0;
  double p99 = 0.0;
  double max = 0.0;
  double mean = 0.0;
};

struct FrameSummary {
  size_t frames = 0;
  FrameFigure cpuMs;
  FrameFigure wallMs;
  FrameFigure allocations;
  std::array<FrameFigure, kFramePhaseCount> phaseMs{};
  // "CPU p50 0.012 ms p99 ... | wall ... | allocations p50 0 p99 0 max 3".
  std::string line() const;
};

class FrameStats {
 public:
  // Heap allocations made so far by the calling thread.
  static uint64_t threadAllocations();
  // CPU time used so far by the calling thread, in milliseconds.
  static double threadCpuMs();
  // The name of a phase in the JSON ("input", "physics", ...).
  static const char* phaseName(int phase);

  // Starts keeping samples (the engine does when --frame-stats is given; a bot may at any
  // time). `expectedFrames` reserves room up front so recording does not allocate.
  void enable(size_t expectedFrames = 36000);
  bool enabled() const { return _enabled; }
  // Makes room for at least n more frames (a bot calls it between battles, so a long run's
  // growth never lands in a measured frame).
  void reserveAhead(size_t n);

  // Called by the engine's frame: begin, one mark per phase in order, end.
  void beginFrame();
  void endPhase(int phase);
  void endFrame();

  // Frames recorded so far; the index of the next frame to be recorded.
  size_t frameCount() const { return _samples.size(); }
  const std::vector<FrameSample>& samples() const { return _samples; }
  // p50 / p99 / max over the frames from `firstFrame` (a frameCount() taken earlier) on.
  FrameSummary summarize(size_t firstFrame = 0) const;
  // The summary as JSON: frames, cpu_ms, wall_ms, allocations and phases_ms, each figure
  // an object with p50, p99, max and mean; fps (frames per second of wall time); and "slowest", the five frames with the most wall time
  // (frame index, cpu_ms, wall_ms, allocations), to find a hitch.
  std::string json(size_t firstFrame = 0) const;
  // Writes json() to a file; false (logged) when it cannot.
  bool write(const std::string& path) const;

 private:
  bool _enabled = false;
  std::vector<FrameSample> _samples;
  FrameSample _current;
  double _frameCpuStart = 0.0;
  int64_t _frameStartNs = 0;
  int64_t _phaseStartNs = 0;
  uint64_t _allocStart = 0;
};

}  // namespace engine
