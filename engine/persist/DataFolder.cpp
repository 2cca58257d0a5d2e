/*
 * Settles on one data folder at start-up and builds file paths under it; init() should run before
 * paths are asked for, as they otherwise resolve against the working directory.
 */
#include "engine/persist/DataFolder.h"

#include <SDL.h>

#include "engine/app/Log.h"
#include "engine/persist/AtomicFile.h"

namespace engine {
namespace {
std::string g_path = ".";
}

bool DataFolder::init(const std::string& overrideDir) {
  std::string dir = overrideDir;
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath("", "highground");
    if (pref) {
      dir = pref;
      SDL_free(pref);
    } else {
      dir = ".highground";
    }
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!AtomicFile::makeDirs(dir)) {
    Log::error("Persist", "cannot create the data folder ", dir);
    return false;
  }
  // Stored only once the folder exists, so a failed init() keeps the previous path.
  g_path = dir;
  return true;
}

const std::string& DataFolder::path() { return g_path; }
std::string DataFolder::file(const std::string& relative) { return g_path + "/" + relative; }

}  // namespace engine
