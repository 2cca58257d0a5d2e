/*
 * Parses command-line words into an EngineOptions through a table of options, each with a handler
 * that checks and stores its value. The constructor fills the table, parse points _target at the
 * caller's struct and runs the matching handlers in argument order, and usage prints the same
 * table. parse returns nullopt on success or a message for the first problem, and options handled
 * before that problem stay written.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {
// The whole string must be the number: "", "12x", "+5" and values too large for T fail. "12x"
// still writes 12 to out, so the handlers parse into a local and store it only after success.
template <typename T> bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

CommandLine::CommandLine() {
  // Reads _target when a handler runs, not now, because parse sets it later. The captured this
  // ties the handlers to the object that registered them.
  auto t = [this] { return _target; };
  addOption("--headless", false, "no window, no audio device; fixed 1/60 s frames", [t](const std::string&) {
    t()->headless = true;
    return true;
  });
  addOption("--fixed-step", false, "windowed frames step a fixed 1/60 s, as headless ones do", [t](const std::string&) {
    t()->fixedStep = true;
    return true;
  });
  // An empty value, as in "--data-dir=", is reported as bad; the other file and folder options do
  // the same.
  addOption("--data-dir", true, "DIR  the persistent data folder", [t](const std::string& v) {
    t()->dataDir = v;
    return !v.empty();
  });
  addOption("--frames", true, "N  quit cleanly after N frames", [t](const std::string& v) {
    int64_t n = 0;
    // Zero is accepted. The signed type lets "-5" parse, and the range test then refuses it.
    if (!parseNumber(v, n) || n < 0) return false;
    t()->frames = n;
    return true;
  });
  addOption("--seed", true, "N  seed of the game's random generator", [t](const std::string& v) {
    uint64_t n = 0;
    if (!parseNumber(v, n)) return false;
    t()->seed = n;
    // Lets a given seed of 0 be told from no seed at all.
    t()->seedGiven = true;
    return true;
  });
  addOption("--size", true, "WxH  window size", [t](const std::string& v) {
    const size_t x = v.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Both sides must lie within 64 to 16384 inclusive. The split is at the first 'x', so
    // "1280x720x2" leaves "720x2" as the height, which is not a number.
    if (!parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    t()->width = w;
    t()->height = h;
    return true;
  });
  addOption("--fullscreen", false, "start in fullscreen", [t](const std::string&) {
    t()->fullscreen = true;
    return true;
  });
  addOption("--screenshot", true, "FILE  write the last rendered frame as PNG when quitting", [t](const std::string& v) {
    t()->screenshot = v;
    return !v.empty();
  });
  addOption("--log-level", true, "L  error | warn | info | debug", [t](const std::string& v) { return Log::parseLevel(v, t()->logLevel); });
  addOption("--input-script", true, "F  replay timed input from a file", [t](const std::string& v) {
    t()->inputScript = v;
    return !v.empty();
  });
  addOption("--content-dir", true, "DIR  the packaged content folder", [t](const std::string& v) {
    t()->contentDir = v;
    return !v.empty();
  });
  addOption("--frame-stats", true, "FILE  write per-frame CPU, phase times and allocations (p50/p99/max) as JSON at quit",
            [t](const std::string& v) {
              t()->frameStats = v;
              return !v.empty();
            });
  addOption("--alloc-trace", true, "FILE  write the call stacks of the main thread's heap allocations in frames at quit (debugging)",
            [t](const std::string& v) {
              t()->allocTrace = v;
              return !v.empty();
            });
  // Only sets a flag; parsing goes on, so a bad option after it still returns an error.
  addOption("--help", false, "print the options and exit", [t](const std::string&) {
    t()->help = true;
    return true;
  });
  addOption("--version", false, "print the version and exit", [t](const std::string&) {
    t()->version = true;
    return true;
  });
}

void CommandLine::addOption(std::string name, bool takesValue, std::string help, std::function<bool(const std::string&)> handler) {
  _options.push_back({std::move(name), takesValue, std::move(help), std::move(handler)});
}

std::optional<std::string> CommandLine::parse(int argc, const char* const* argv, EngineOptions& out) {
  // Must precede the loop, since the handlers write through this pointer.
  _target = &out;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool inlineValue = false;
    // Splits at the first '=' only: "--data-dir=a=b" gives the value "a=b".
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Option* opt = nullptr;
    // The search does not stop at a match, so the last option added under a name wins.
    for (auto& o : _options)
      if (o.name == arg) opt = &o;
    if (!opt) return "highground: unknown option '" + std::string(argv[i]) + "' (try --help)";
    // The flag, not an empty value, tells whether "=" was used, so "--data-dir=" does not swallow
    // the next word.
    if (opt->takesValue && !inlineValue) {
      if (i + 1 >= argc) return "highground: option '" + arg + "' needs a value";
      // The next word is taken whatever it looks like: "--data-dir --headless" names a folder
      // "--headless".
      value = argv[++i];
    } else if (!opt->takesValue && inlineValue) {
      return "highground: option '" + arg + "' takes no value";
    }
    // Options without a value reach their handler with an empty string.
    if (!opt->handler(value)) return "highground: bad value '" + value + "' for option '" + arg + "'";
  }
  return std::nullopt;
}

std::string CommandLine::usage() const {
  std::string s = "usage: highground [options]\n";
  // Options appear in the order they were added.
  for (auto& o : _options) s += "  " + o.name + "  " + o.help + "\n";
  return s;
}

}  // namespace engine
