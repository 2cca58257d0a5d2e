// StaticReset: the one list of class-wide state a test harness clears between runs. A class
// with static state registers its own reset beside that state, so no harness can forget it:
//   class AimCamera {
//     static void ResetForTests();
//     HG_STATIC_RESET(AimCamera, ResetForTests);
//   };
// Harnesses call StaticReset::resetAll() (tests/support/GameHarness does, before and after a run).
#pragma once
#include <string>
#include <vector>

namespace engine {

class StaticReset {
 public:
  // Adds a reset; returns true so it can initialise a static member. Owners are named for
  // diagnostics; adding the same owner twice keeps one entry.
  static bool add(const char* owner, void (*reset)());
  // Runs every registered reset, in registration order.
  static void resetAll();
  // The owners registered so far.
  static std::vector<std::string> owners();
};

}  // namespace engine

// Inside a class: registers Owner::Fn (a static member taking no arguments) as its reset.
#define HG_STATIC_RESET(Owner, Fn) static inline const bool kStaticResetRegistered = ::engine::StaticReset::add(#Owner, [] { Owner::Fn(); })
