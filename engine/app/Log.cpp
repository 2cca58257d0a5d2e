/*
 * Holds the process-wide level and error count and prints finished lines to stderr. The header's
 * templates count an error first, then test the level, so write() does no filtering of its own.
 */
#include "engine/app/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
int g_errors = 0;
const char* levelName(LogLevel lv) {
  switch (lv) {
    case LogLevel::Error: return "error";
    case LogLevel::Warn: return "warn";
    case LogLevel::Info: return "info";
    case LogLevel::Debug: return "debug";
  }
  return "?";
}
}  // namespace

void Log::setLevel(LogLevel level) { g_level = level; }
LogLevel Log::level() { return g_level; }
int Log::errorCount() { return g_errors; }
void Log::bumpErrors() { ++g_errors; }

// The match is exact and case-sensitive; on failure out keeps its old value.
bool Log::parseLevel(std::string_view text, LogLevel& out) {
  for (LogLevel lv : {LogLevel::Error, LogLevel::Warn, LogLevel::Info, LogLevel::Debug}) {
    if (text == levelName(lv)) {
      out = lv;
      return true;
    }
  }
  return false;
}

void Log::write(LogLevel level, std::string_view tag, const std::string& message) {
  // A string_view need not end in a null, so the tag's length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s: %s\n", levelName(level), static_cast<int>(tag.size()), tag.data(), message.c_str());
}

}  // namespace engine
