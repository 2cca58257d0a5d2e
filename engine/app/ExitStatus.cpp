/*
 * Turns the exception being handled into one printed line and an exit status, by rethrowing it and
 * matching its type.
 */
#include "engine/app/ExitStatus.h"

#include <cstdio>
#include <exception>

#include "engine/app/ContentError.h"
#include "engine/app/Log.h"

namespace engine {

int statusOfCaughtException(const char* during) noexcept {
  try {
    // Needs an exception in flight, otherwise this terminates. Derived types are caught before
    // std::exception, which would match them too.
    throw;
  } catch (const ContentError& e) {
    Log::error("Content", e.what());
    return ExitStatus::Content;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return ExitStatus::Usage;
  } catch (const std::exception& e) {
    Log::error("App", "runtime error ", during, ": ", e.what());
    return ExitStatus::Runtime;
  } catch (...) {
    Log::error("App", "runtime error ", during, ": an unknown exception");
    return ExitStatus::Runtime;
  }
}

}  // namespace engine
