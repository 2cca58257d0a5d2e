/*
 * Counts heap allocations per section and call stack in a fixed hash table, then writes them as a
 * text report. arm must come first, as it creates the table; setRecording then switches the
 * calling thread on, and record files one allocation per call under the current section and frame.
 * write pauses recording, sorts the entries and resolves their addresses to names through dladdr
 * and addr2line. The table has no lock, so one thread at a time may record.
 */
#include "engine/app/AllocationTrace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/app/Log.h"

namespace engine {
namespace {

constexpr int kDepth = 28;       // frames kept per stack
constexpr size_t kSlots = 4096;  // distinct (section, stack) pairs kept

// A hash of 0 marks a free slot, so zero-filled memory is a valid empty table.
struct Entry {
  uint64_t hash = 0;
  const char* section = nullptr;
  int depth = 0;
  void* frames[kDepth] = {};
  uint64_t count = 0;
  uint64_t frameCount = 0;  // distinct frames it was seen in
  uint64_t firstFrame = 0;
  uint64_t lastFrame = 0;
};

// Written only by the armed thread; the table is allocated once in arm().
Entry* g_table = nullptr;
// Counts allocations, not stacks: one unfiled stack hit five times adds five.
uint64_t g_dropped = 0;
const char* g_section = "frame";
uint64_t g_frame = 0;
// With this TLS model an access is a plain offset from the thread pointer. Other models may call
// into the loader, which can allocate on first use, and these flags are read from within the
// allocator.
__attribute__((tls_model("initial-exec"))) thread_local bool t_recording = false;
// Guards against re-entry: an allocation made while record is working calls record again, and that
// inner call must return at once.
__attribute__((tls_model("initial-exec"))) thread_local bool t_inside = false;

uint64_t hashStack(const char* section, void* const* frames, int depth) {
  uint64_t h = 1469598103934665603ull ^ reinterpret_cast<uintptr_t>(section);
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
  // Setting the low bit can make two hashes equal (6 and 7 both give 7), so record also compares
  // the stacks themselves.
  return h | 1;  // 0 marks a free slot
}

// A line of addr2line with the template arguments folded away ("std::vector<...>::push_back").
std::string shorten(const std::string& s) {
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // "operator<" and "operator<<" are names, not argument lists.
    if (c == '<' && !(i >= 8 && s.compare(i - 8, 8, "operator") == 0) && !(i >= 9 && s.compare(i - 9, 9, "operator<") == 0)) {
      // Only the outermost bracket writes the marker; nested ones just move the depth.
      // "std::map<int, std::vector<int>>::find" becomes "std::map<...>::find".
      if (depth++ == 0) out += "<...>";
    } else if (c == '>' && depth > 0) {
      --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

// "function at file:line" for each address, through addr2line on the address's own module.
std::map<void*, std::string> symbolize(const std::vector<void*>& addresses) {
  std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byModule;
  std::map<void*, std::string> names;
  for (void* a : addresses) {
    Dl_info info{};
    if (!dladdr(a, &info) || !info.dli_fname) {
      names[a] = "?";
      continue;
    }
    // The offset is relative to where the module is loaded. A return address points just past its
    // call, so one byte less lands inside the call and gives its line, not the next one's: base
    // 0x1000 and address 0x1250 give 0x24f.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(a) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    byModule[info.dli_fname].emplace_back(a, offset);
    char fallback[64];
    std::snprintf(fallback, sizeof fallback, "+0x%zx", static_cast<size_t>(offset));
    // Stored first as a fallback; addr2line's answer replaces it below when there is one.
    names[a] = std::string(info.dli_sname ? info.dli_sname : "?") + " in " + info.dli_fname + fallback;
  }
  for (auto& [module, list] : byModule) {
    // Batches bound the length of each command: 900 addresses run as 400, 400 and 100.
    for (size_t start = 0; start < list.size(); start += 400) {
      const size_t end = std::min(list.size(), start + 400);
      std::string cmd = "addr2line -Cfpi -e '" + module + "'";
      char buf[32];
      for (size_t i = start; i < end; ++i) {
        std::snprintf(buf, sizeof buf, " 0x%zx", static_cast<size_t>(list[i].second));
        cmd += buf;
      }
      cmd += " 2>/dev/null";
      FILE* pipe = popen(cmd.c_str(), "r");
      if (!pipe) continue;
      // One line per address; inlined callers follow on lines starting " (inlined by)".
      std::vector<std::string> lines;
      char* line = nullptr;
      size_t capacity = 0;
      ssize_t length;
      while ((length = getline(&line, &capacity, pipe)) > 0) {
        std::string s(line, static_cast<size_t>(length));
        if (s.back() == '\n') s.pop_back();
        // Inlined callers are joined to the line before them, so lines[k] still belongs to the
        // k-th address of the batch.
        if (s.rfind(" (inlined by)", 0) == 0 && !lines.empty())
          lines.back() += "\n        " + shorten(s.substr(1));
        else
          lines.push_back(shorten(s));
      }
      std::free(line);
      pclose(pipe);
      if (lines.size() != end - start) continue;  // no addr2line: keep the dladdr names
      for (size_t i = start; i < end; ++i)
        if (lines[i - start].rfind("??", 0) != 0) names[list[i].first] = lines[i - start];
    }
  }
  return names;
}

}  // namespace

void AllocationTrace::arm() {
  // A second call keeps the table and its counts. If calloc fails the pointer stays null and
  // recording cannot be turned on.
  if (!g_table) g_table = static_cast<Entry*>(std::calloc(kSlots, sizeof(Entry)));
  // The first backtrace loads the unwinder, which allocates: do it before recording.
  void* frames[4];
  backtrace(frames, 4);
}

bool AllocationTrace::armed() { return g_table != nullptr; }

// Recording implies a table, which is why record uses g_table without testing it.
void AllocationTrace::setRecording(bool on) { t_recording = on && g_table; }

void AllocationTrace::setSection(const char* name) { g_section = name; }

void AllocationTrace::setFrame(uint64_t frame) { g_frame = frame; }

void AllocationTrace::record() {
  if (!t_recording || t_inside || !g_section) return;
  t_inside = true;
  void* raw[kDepth + 1];
  // One frame more than is kept, since the first is dropped: 29 captured leave 28, and the max
  // below turns 0 captured into depth 0.
  const int n = backtrace(raw, kDepth + 1);
  // Frame 0 is this function.
  void* const* frames = raw + 1;
  const int depth = std::max(0, n - 1);
  const uint64_t h = hashStack(g_section, frames, depth);
  size_t slot = h % kSlots;
  // Linear probing that wraps from slot 4095 to 0. Entries are not removed, so a free slot proves
  // that the stack is not filed further on.
  for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
    Entry& e = g_table[slot];
    if (e.hash == 0) {
      e.hash = h;
      e.section = g_section;
      e.depth = depth;
      std::memcpy(e.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
      e.firstFrame = g_frame;
    } else if (e.hash != h || e.section != g_section || e.depth != depth ||
               std::memcmp(e.frames, frames, sizeof(void*) * static_cast<size_t>(depth)) != 0) {
      // Another stack holds this slot. Sections compare by pointer, so equal text at two addresses
      // gives two entries.
      continue;
    }
    // The count test is needed for frame 0, because lastFrame starts at 0 and would look already
    // seen. Allocations in frames 5, 5 and 6 give count 3 and frameCount 2.
    if (e.count == 0 || e.lastFrame != g_frame) ++e.frameCount;
    e.lastFrame = g_frame;
    ++e.count;
    t_inside = false;
    return;
  }
  ++g_dropped;
  t_inside = false;
}

bool AllocationTrace::write(const std::string& path) {
  if (!g_table) return false;
  // The containers and strings below allocate, and recording those would change the table while it
  // is read.
  const bool was = t_recording;
  t_recording = false;
  std::vector<const Entry*> used;
  std::vector<void*> addresses;
  for (size_t i = 0; i < kSlots; ++i)
    if (g_table[i].hash) {
      used.push_back(&g_table[i]);
      addresses.insert(addresses.end(), g_table[i].frames, g_table[i].frames + g_table[i].depth);
    }
  // Stacks share many frames; removing duplicates looks each address up once.
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  std::stable_sort(used.begin(), used.end(), [](const Entry* a, const Entry* b) {
    if (std::strcmp(a->section, b->section) != 0) return std::strcmp(a->section, b->section) < 0;
    return a->count > b->count;
  });
  const std::map<void*, std::string> names = symbolize(addresses);
  std::ofstream out(path, std::ios::trunc);
  // Keyed by text, so entries whose section pointers differ but read the same are added together.
  std::map<std::string, uint64_t> totals;
  for (const Entry* e : used) totals[e->section] += e->count;
  out << "# main-thread heap allocations inside frames, by section and call stack\n";
  for (const auto& [section, total] : totals) out << "# section " << section << ": " << total << " allocations\n";
  if (g_dropped) out << "# " << g_dropped << " allocations not filed (the table of stacks was full)\n";
  for (const Entry* e : used) {
    out << "\n[" << e->section << "] " << e->count << " allocations in " << e->frameCount << " frames (first " << e->firstFrame << ", last "
        << e->lastFrame << ")\n";
    for (int i = 0; i < e->depth; ++i) {
      const auto it = names.find(e->frames[i]);
      out << "    " << (it != names.end() ? it->second : "?") << '\n';
    }
  }
  // Closing flushes the buffer, so the stream test below also catches a write that fails only at
  // the end.
  out.close();
  t_recording = was;
  if (!out) {
    Log::error("App", "cannot write the allocation trace to ", path);
    return false;
  }
  Log::info("App", "allocation trace written to ", path);
  return true;
}

}  // namespace engine
