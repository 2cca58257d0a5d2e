/*
 * Collects named reset functions and runs them in the order they were added.
 */
#include "engine/app/StaticReset.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// Built on first call because add() runs during static initialisation, whose order across source
// files is not fixed.
std::vector<std::pair<std::string, void (*)()>>& entries() {
  static std::vector<std::pair<std::string, void (*)()>> e;
  return e;
}
}  // namespace

bool StaticReset::add(const char* owner, void (*reset)()) {
  auto& e = entries();
  // A repeated owner name keeps its first function.
  if (std::none_of(e.begin(), e.end(), [&](const auto& x) { return x.first == owner; })) e.emplace_back(owner, reset);
  return true;
}

void StaticReset::resetAll() {
  for (auto& [owner, reset] : entries()) reset();
}

std::vector<std::string> StaticReset::owners() {
  std::vector<std::string> out;
  for (auto& [owner, reset] : entries()) out.push_back(owner);
  return out;
}

}  // namespace engine
