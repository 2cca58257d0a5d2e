/*
 * Builds the navigation mesh of each scene layout in a content folder and leaves the results as
 * cache files in an output folder. Every layout is built under a temporary root just to gather its
 * navigation input, which goes to the mesh builder. A scene that fails adds an error to the report
 * and the loop goes on with the next. At the end, mesh files that this run did not make are
 * deleted.
 */
#include "game/stage/NavCacheBaker.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/persist/AtomicFile.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/StageComponentTypes.h"

namespace fs = std::filesystem;

NavCacheBaker::Report NavCacheBaker::Bake(const std::string& contentFolder, const std::string& outFolder) {
  Report report;
  RegisterSceneLayoutTypes();
  if (!engine::AtomicFile::makeDirs(outFolder)) {
    report.errors.push_back("cannot create " + outFolder);
    return report;
  }
  engine::Template::setContentDir(contentFolder);
  // SceneLayout::Load keeps parsed layouts by path, so without this a layout read earlier from the
  // same folder would be baked in its old state.
  SceneLayout::ClearCache();
  std::error_code ec;
  std::vector<fs::path> scenes;
  for (const auto& e : fs::directory_iterator(fs::path(contentFolder) / "Scenes", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") scenes.push_back(e.path());
  std::sort(scenes.begin(), scenes.end());
  if (ec) report.errors.push_back("cannot list " + contentFolder + "/Scenes: " + ec.message());

  std::set<std::string> made;
  for (const fs::path& path : scenes) {
    const std::string name = path.stem().string();
    // Exactly what a scene's load does (SceneLoader::Build): the same layout built under a root
    // of its own gives the same input, so the same file name.
    auto layout = SceneLayout::Load("Scenes/" + name);
    if (!layout) {
      report.errors.push_back("Scenes/" + name + ".json: the layout cannot be read");
      continue;
    }
    engine::Node root(name);
    engine::NavMeshInput input;
    try {
      layout->Build(root, &input);
    } catch (const std::exception& e) {
      report.errors.push_back("Scenes/" + name + ".json: " + e.what());
      continue;
    }
    if (input.empty()) continue;
    const auto built = engine::NavMeshBuilder::build(input, layout->NavSettings(), outFolder);
    const std::string file = fs::path(built.cacheFile).filename().string();
    if (!built.mesh || !fs::is_regular_file(built.cacheFile, ec)) {
      report.errors.push_back("Scenes/" + name + ".json: no navigation mesh written" + (built.error.empty() ? "" : ": " + built.error));
      continue;
    }
    // Scenes with equal input share one file name, which is then listed twice in written but held
    // once here.
    made.insert(file);
    report.written.push_back(file);
  }
  // What an older bake left for a layout that changed since would never be read again.
  for (const auto& e : fs::directory_iterator(outFolder, ec)) {
    const std::string file = e.path().filename().string();
    // A match at position 0 makes this a prefix test, so files with other names are left alone.
    if (file.rfind("navmesh-", 0) == 0 && e.path().extension() == ".bin" && !made.count(file)) fs::remove(e.path(), ec);
  }
  return report;
}
