// ExitStatus: the statuses the highground binary ends with, and the two errors that end a
// run early with one of them. Anything thrown out of start-up or a frame is caught by the
// frame loop (Engine::run) and by main, printed as one line and turned into a status here;
// nothing escapes as an abort.
//   0  a clean quit (--frames, the window closed, SIGINT / SIGTERM)
//   1  a runtime fault: no display, or an unexpected error during the run
//   2  a bad option or value on the command line (including a bad --input-script)
//   3  content the run needs is missing, unreadable or wrong
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

namespace ExitStatus {
constexpr int Ok = 0;
constexpr int Runtime = 1;
constexpr int Usage = 2;
constexpr int Content = 3;
}  // namespace ExitStatus

// A command-line value that cannot be used (found after parsing, e.g. an input script with a
// bad line). what() is the whole line printed: it names the option or file and the problem.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& line) : std::runtime_error(line) {}
};

// Call inside a catch block: logs the exception in flight as one line (a content error, a
// usage error or a runtime error naming `during`) and answers the status it ends the run with.
int statusOfCaughtException(const char* during) noexcept;

}  // namespace engine
