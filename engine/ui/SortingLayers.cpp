/*
 * Keeps one process-wide list of layer names, whose positions are the draw order, and turns a name
 * into its position by linear search.
 */
#include "engine/ui/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/app/Log.h"

namespace engine {
namespace {
std::vector<std::string>& list() {
  static std::vector<std::string> l{"Default"};
  return l;
}
}  // namespace

void SortingLayers::setNames(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  list() = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() { return list(); }

int SortingLayers::index(const std::string& name) {
  const auto& l = list();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  static std::set<std::string> reported;
  if (reported.insert(name).second) Log::warn("UI", "unknown sorting layer '", name, "' draws as Default");
  // The initial list and setNames both ensure "Default" is present, so this search finds it; its
  // position need not be 0.
  return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

}  // namespace engine
