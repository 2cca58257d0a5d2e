// CommandLine: the options of the highground binary. Parses into EngineOptions; an unknown
// option or a bad value yields an error line naming it (the binary exits with status 2).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Log.h"

namespace engine {

struct EngineOptions {
  bool headless = false;
  bool fixedStep = false;    // windowed runs step a fixed 1/60 s per frame too (scripted screenshots)
  std::string dataDir;       // empty: SDL's per-user folder for "highground"
  int64_t frames = -1;       // quit after this many frames; -1 runs until closed
  uint64_t seed = 20261223;  // seed of the one random generator
  bool seedGiven = false;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshot;  // PNG written from the last rendered frame (windowed only)
  LogLevel logLevel = LogLevel::Info;
  std::string contentDir;   // packaged content; empty: Engine::defaultContentDir()
  std::string inputScript;  // timed input replayed by frame number
  std::string frameStats;   // JSON of per-frame CPU, wall time and allocations, written at quit
  std::string allocTrace;   // call stacks of the main thread's allocations inside frames, written at quit
  bool version = false;
  bool help = false;
};

class CommandLine {
 public:
  CommandLine();
  // Adds an option; `takesValue` options read the next argument. The handler returns false
  // for a bad value.
  void addOption(std::string name, bool takesValue, std::string help, std::function<bool(const std::string& value)> handler);
  // Parses argv into the options; on failure returns the one-line message to print.
  std::optional<std::string> parse(int argc, const char* const* argv, EngineOptions& out);
  std::string usage() const;

 private:
  struct Option {
    std::string name;
    bool takesValue;
    std::string help;
    std::function<bool(const std::string&)> handler;
  };
  std::vector<Option> _options;
  EngineOptions* _target = nullptr;
};

}  // namespace engine
