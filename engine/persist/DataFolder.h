// DataFolder: the persistent data folder (saves in DATA/User, preferences, analytics log).
// It is --data-dir when given, else SDL's per-user folder for "highground".
#pragma once
#include <string>

namespace engine {

class DataFolder {
 public:
  // Chooses and creates the folder; false when it cannot be created.
  static bool init(const std::string& overrideDir);
  static const std::string& path();
  // path() + "/" + relative.
  static std::string file(const std::string& relative);
};

}  // namespace engine
