// NavCacheBaker: makes the navigation meshes of every scene layout of a content folder, as a
// scene's load would make them, and writes them into a folder as cache files. Run once the
// game is built (tools/NavBaker), the folder ships beside the content, so no player waits for
// a scene's first mesh.
#pragma once
#include <string>
#include <vector>

class NavCacheBaker {
 public:
  struct Report {
    std::vector<std::string> written;  // file names written (or found up to date), one per scene
    std::vector<std::string> errors;   // a scene that could not be built, or a file not written
  };
  // Bakes CONTENT/Scenes/*.json into `outFolder` (created); scenes without walkable ground are
  // skipped; cache files of earlier bakes that no scene makes any more are removed. Templates
  // and layouts are read from `contentFolder` from then on.
  static Report Bake(const std::string& contentFolder, const std::string& outFolder);
};
