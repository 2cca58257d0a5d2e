/*
 * Measures what each frame costs its thread and condenses the samples into percentiles, a log line
 * and JSON. Wrappers around the malloc family, or sanitizer hooks, raise a thread-local counter.
 * beginFrame notes that counter and the clocks, endPhase charges elapsed time to a phase, and
 * endFrame stores the differences as one sample. These calls must come in that order on a single
 * thread, since the counter and the CPU clock are per thread, and they do nothing until enable().
 */
#include "engine/app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/AllocationTrace.h"
#include "engine/app/Log.h"

// --- counting heap allocations on each thread
//
// The counter is a plain thread-local: the allocator runs on every thread and must never
// take a lock or allocate for its bookkeeping.
namespace {
// The initial-exec model reaches the variable at a fixed offset from the thread pointer. Other
// models may allocate on first access, which would re-enter malloc.
__attribute__((tls_model("initial-exec"))) thread_local uint64_t t_allocations = 0;
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature, hence the two
// tests.
#define HIGHGROUND_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HIGHGROUND_SANITIZER_ALLOCATOR 1
#endif
#endif

#if defined(HIGHGROUND_SANITIZER_ALLOCATOR)
// Declared here rather than through <sanitizer/allocator_interface.h>, which GCC's
// sanitizer runtime does not install.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
// Only the count is kept in sanitizer builds; no stack is passed to AllocationTrace.
void countAllocation(const volatile void*, size_t) { ++t_allocations; }
void ignoreFree(const volatile void*) {}
// The sanitizer owns malloc in these builds; it calls us back on every allocation.
const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree);
}  // namespace
#else
// glibc's allocator under its own names; the definitions below put a counter in front of it
// for the whole process (operator new ends up here too). free stays glibc's. With
// --alloc-trace each counted allocation of the armed thread also records its stack.
namespace {
// Runs inside malloc itself, so any allocation made by record() comes straight back here.
inline void countAllocation() {
  ++t_allocations;
  engine::AllocationTrace::record();
}
}  // namespace
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
  countAllocation();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  countAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  // A realloc counts as one allocation even when the block grows in place or shrinks.
  countAllocation();
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  countAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  countAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  // The alignment must be a power of two and a multiple of the pointer size. With 8-byte pointers,
  // 4 fails the first test; 24 passes it but fails the second, as 24 & 23 is 16. Rejected calls
  // are not counted.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  countAllocation();
  void* p = __libc_memalign(alignment, size);
  // A null result for size 0 is a success and is stored; on a real failure the caller's pointer
  // stays untouched.
  if (!p && size) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif

namespace engine {
namespace {
int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Indexed by phase number and used as JSON keys, so the order must follow the Phase enum; the
// compiler checks only the count.
constexpr const char* kPhaseNames[kFramePhaseCount] = {"input", "physics",     "update", "navigation", "animation",
                                                       "tween", "late_update", "sync",   "render",     "end_frame"};

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<float>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  // Rounds up without lifting whole numbers: 3 samples at 0.50 give 1.5, so rank 2, the middle
  // one; 100 samples at 0.99 give rank 99, one below the maximum.
  size_t rank = static_cast<size_t>(p * static_cast<double>(sorted.size()) + 0.999999);
  rank = std::clamp<size_t>(rank, 1, sorted.size());
  return sorted[rank - 1];
}

template <typename Get> FrameFigure figure(const std::vector<FrameSample>& s, size_t first, std::vector<float>& scratch, Get get) {
  // The caller's buffer is refilled for each figure, so its memory is allocated once per summary.
  scratch.clear();
  double sum = 0.0;
  for (size_t i = first; i < s.size(); ++i) {
    scratch.push_back(get(s[i]));
    sum += scratch.back();
  }
  std::sort(scratch.begin(), scratch.end());
  FrameFigure f;
  if (scratch.empty()) return f;
  f.mean = sum / static_cast<double>(scratch.size());
  f.p50 = percentile(scratch, 0.50);
  f.p99 = percentile(scratch, 0.99);
  f.max = scratch.back();
  return f;
}

void putFigure(std::ostringstream& out, const char* name, const FrameFigure& f) {
  out << '"' << name << "\": {\"p50\": " << f.p50 << ", \"p99\": " << f.p99 << ", \"max\": " << f.max << ", \"mean\": " << f.mean << '}';
}
}  // namespace

uint64_t FrameStats::threadAllocations() { return t_allocations; }

// CPU time stands still while the thread sleeps, so a delay shows up in wall time only.
double FrameStats::threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

const char* FrameStats::phaseName(int phase) { return phase >= 0 && phase < kFramePhaseCount ? kPhaseNames[phase] : "?"; }

void FrameStats::enable(size_t expectedFrames) {
  _enabled = true;
  _samples.reserve(_samples.size() + expectedFrames);
}

void FrameStats::reserveAhead(size_t n) {
  // Grows to at least twice the used size so that repeated small requests do not reallocate each
  // time. With 100 samples, room for 120 and n = 50, only 20 are free, so it reserves 200.
  if (_samples.capacity() - _samples.size() < n) _samples.reserve(_samples.size() + std::max(n, _samples.size()));
}

void FrameStats::beginFrame() {
  if (!_enabled) return;
  _current = FrameSample{};
  _allocStart = t_allocations;
  _frameCpuStart = threadCpuMs();
  // One reading starts both the frame and its first phase, leaving no gap between them.
  _frameStartNs = _phaseStartNs = nowNs();
}

void FrameStats::endPhase(int phase) {
  if (!_enabled) return;
  const int64_t now = nowNs();
  // Marks at 2 ms and 5 ms after the frame's start give 2 and 3 ms. A phase marked twice
  // accumulates. The index is used unchecked and must lie below kFramePhaseCount.
  _current.phaseMs[static_cast<size_t>(phase)] += static_cast<float>(static_cast<double>(now - _phaseStartNs) * 1e-6);
  _phaseStartNs = now;
}

void FrameStats::endFrame() {
  if (!_enabled) return;
  _current.wallMs = static_cast<float>(static_cast<double>(nowNs() - _frameStartNs) * 1e-6);
  _current.cpuMs = static_cast<float>(threadCpuMs() - _frameCpuStart);
  // Only this thread's allocations between beginFrame and here are counted.
  _current.allocations = static_cast<uint32_t>(t_allocations - _allocStart);
  // Growing past the reserve allocates, and that allocation belongs to the next frame.
  _samples.push_back(_current);
}

FrameSummary FrameStats::summarize(size_t firstFrame) const {
  FrameSummary sum;
  // With no samples left to summarise, the default summary is returned with its frame count unset
  // by this code.
  if (firstFrame >= _samples.size()) return sum;
  sum.frames = _samples.size() - firstFrame;
  std::vector<float> scratch;
  scratch.reserve(sum.frames);
  sum.cpuMs = figure(_samples, firstFrame, scratch, [](const FrameSample& s) { return s.cpuMs; });
  sum.wallMs = figure(_samples, firstFrame, scratch, [](const FrameSample& s) { return s.wallMs; });
  sum.allocations = figure(_samples, firstFrame, scratch, [](const FrameSample& s) { return static_cast<float>(s.allocations); });
  for (size_t p = 0; p < kFramePhaseCount; ++p)
    sum.phaseMs[p] = figure(_samples, firstFrame, scratch, [p](const FrameSample& s) { return s.phaseMs[p]; });
  return sum;
}

std::string FrameSummary::line() const {
  std::ostringstream out;
  out.precision(4);
  out << frames << " frames; CPU ms p50 " << cpuMs.p50 << " p99 " << cpuMs.p99 << " max " << cpuMs.max << " mean " << cpuMs.mean
      << "; wall ms p50 " << wallMs.p50 << " p99 " << wallMs.p99 << " max " << wallMs.max << " mean " << wallMs.mean << "; allocations p50 "
      << allocations.p50 << " p99 " << allocations.p99 << " max " << allocations.max;
  return out.str();
}

std::string FrameStats::json(size_t firstFrame) const {
  const FrameSummary sum = summarize(firstFrame);
  std::ostringstream out;
  out.precision(6);
  // Derived from the mean wall time: 16 ms gives 62.5. The engine's pacing delay comes after
  // endFrame and is not part of it. Without samples the rate is 0, which avoids a division by
  // zero.
  out << "{\n  \"frames\": " << sum.frames << ",\n  \"fps\": " << (sum.wallMs.mean > 0.0 ? 1000.0 / sum.wallMs.mean : 0.0) << ",\n  ";
  putFigure(out, "cpu_ms", sum.cpuMs);
  out << ",\n  ";
  putFigure(out, "wall_ms", sum.wallMs);
  out << ",\n  ";
  putFigure(out, "allocations", sum.allocations);
  out << ",\n  \"phases_ms\": {";
  for (int p = 0; p < kFramePhaseCount; ++p) {
    out << (p ? ",\n    " : "\n    ");
    putFigure(out, kPhaseNames[p], sum.phaseMs[static_cast<size_t>(p)]);
  }
  out << "\n  },\n  \"slowest\": [";
  // The frames that took longest (wall time), to find a hitch: index from the first frame kept.
  std::vector<size_t> order;
  for (size_t i = firstFrame; i < _samples.size(); ++i) order.push_back(i);
  const size_t keep = std::min<size_t>(order.size(), 5);
  // Only the first `keep` entries are put in order, slowest first; with 3 samples all 3 are
  // listed.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
                    [this](size_t a, size_t b) { return _samples[a].wallMs > _samples[b].wallMs; });
  for (size_t k = 0; k < keep; ++k) {
    const FrameSample& f = _samples[order[k]];
    out << (k ? ",\n    " : "\n    ") << "{\"frame\": " << order[k] << ", \"cpu_ms\": " << f.cpuMs << ", \"wall_ms\": " << f.wallMs
        << ", \"allocations\": " << f.allocations << '}';
  }
  out << "\n  ]\n}\n";
  return out.str();
}

bool FrameStats::write(const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  out << json();
  // Closing flushes the buffer, so the check below catches a failed open, a failed write and a
  // full disk alike.
  out.close();
  if (!out) {
    Log::error("App", "cannot write frame statistics to ", path);
    return false;
  }
  return true;
}

}  // namespace engine
