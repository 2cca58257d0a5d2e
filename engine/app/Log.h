// Log: the engine's one log sink. Lines go to stderr as "[level] tag: message".
// Used by every module; the level comes from --log-level. Messages are built from
// any streamable values: Log::info("Pool", "loaded ", key).
#pragma once
#include <atomic>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : int { Error = 0, Warn = 1, Info = 2, Debug = 3 };

class Log {
 public:
  // The most verbose level that is printed.
  static void setLevel(LogLevel level);
  static LogLevel level();
  // Parses "error", "warn", "info" or "debug"; false for anything else.
  static bool parseLevel(std::string_view text, LogLevel& out);
  // Counts error lines since start (whole-game tests fail on any).
  static int errorCount();

  static void write(LogLevel level, std::string_view tag, const std::string& message);

  template <typename... Args> static void error(std::string_view tag, const Args&... args) { emit(LogLevel::Error, tag, args...); }
  template <typename... Args> static void warn(std::string_view tag, const Args&... args) { emit(LogLevel::Warn, tag, args...); }
  template <typename... Args> static void info(std::string_view tag, const Args&... args) { emit(LogLevel::Info, tag, args...); }
  template <typename... Args> static void debug(std::string_view tag, const Args&... args) { emit(LogLevel::Debug, tag, args...); }

 private:
  template <typename... Args> static void emit(LogLevel lv, std::string_view tag, const Args&... args) {
    if (lv == LogLevel::Error) bumpErrors();
    if (static_cast<int>(lv) > static_cast<int>(level())) return;
    std::ostringstream out;
    (out << ... << args);
    write(lv, tag, out.str());
  }
  static void bumpErrors();
};

// A recoverable problem logged the first time only: one per call site or per object,
//   static LogOnce noWorld;  noWorld.warn("Physics", "no physics world; ...");
class LogOnce {
 public:
  template <typename... Args> void warn(std::string_view tag, const Args&... args) {
    if (first()) Log::warn(tag, args...);
  }
  template <typename... Args> void error(std::string_view tag, const Args&... args) {
    if (first()) Log::error(tag, args...);
  }
  // True the first time it is asked (for callers that log themselves).
  bool first() { return !_done.exchange(true); }
  void rearm() { _done = false; }

 private:
  std::atomic<bool> _done{false};
};

// Concatenates streamable values into a string.
template <typename... Args> std::string concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
