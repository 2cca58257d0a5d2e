// AllocationTrace: where the main thread's heap allocations come from, to hunt down the ones
// a steady frame should not make. With --alloc-trace FILE the engine arms it for the run; each
// allocation made on the main thread inside a frame then records its call stack, grouped by
// stack and by the section the game marked (the battle bot marks "battle entry" and "battle";
// the default is "frame"). At quit the stacks are written to FILE, the most frequent first,
// with function names and source lines from addr2line when it is installed.
//
// Limits: a fixed table of distinct stacks (later new stacks are only counted as dropped), a
// fixed stack depth; builds whose allocator belongs to a sanitizer record nothing.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class AllocationTrace {
 public:
  // Starts recording the calling thread's allocations (the engine calls this on the main
  // thread when --alloc-trace is given). Allocates its table here, never while recording.
  static void arm();
  static bool armed();
  // Recording on or off for the calling thread (the engine turns it on for each frame).
  static void setRecording(bool on);
  // The section later allocations are filed under: a string that outlives the run (a
  // literal); nullptr records nothing until another section is set.
  static void setSection(const char* name);
  // The frame index later allocations are filed with (the first and last frame a stack was
  // seen in are kept).
  static void setFrame(uint64_t frame);
  // Called by the counting allocator for each allocation on a recording thread.
  static void record();
  // Writes the stacks to `path`; false when it cannot.
  static bool write(const std::string& path);
};

}  // namespace engine
