// Test helpers for the data and progression tests: a fresh data folder, the content folder
// pointed at a fixture (or a copy of one to break), every loaded table, asset and model
// forgotten, the event bus emptied, and analytics kept in memory.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameResources.h"
#include "game/data/ModelCenter.h"
#include "tests/support/TestSinks.h"

namespace datatest {

inline std::string FixtureContent() { return std::string(HIGHGROUND_TEST_FIXTURES) + "/data/content"; }
inline std::string ShippedContent() { return HIGHGROUND_CONTENT_DIR; }

inline std::string MakeTempDir(const char* tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("hg-") + tag + "-XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  return made ? std::string(made) : std::string();
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Forgets every table, asset and model, and empties the bus.
inline void ResetAll() {
  ModelCenter::ResetForTests();
  EventSystemEx::ResetForTests();
}

class DataTestEnv {
 public:
  // contentFolder: the fixture by default; copyContent makes a private copy tests may break.
  explicit DataTestEnv(const std::string& contentFolder = FixtureContent(), bool copyContent = false) {
    ResetAll();
    _previousDataFolder = engine::DataFolder::path();
    DataDir = MakeTempDir("data");
    engine::DataFolder::init(DataDir);
    engine::Preferences::deleteAll();
    if (copyContent) {
      Content = MakeTempDir("content");
      std::filesystem::copy(contentFolder, Content, std::filesystem::copy_options::recursive);
    } else {
      Content = contentFolder;
    }
    GameResources::SetRoot(Content);
  }
  ~DataTestEnv() {
    ResetAll();
    GameResources::ClearRoot();
    engine::Preferences::deleteAll();
    std::error_code ec;
    std::filesystem::remove_all(DataDir, ec);
    engine::DataFolder::init(_previousDataFolder);
    if (Content != FixtureContent() && Content != ShippedContent()) std::filesystem::remove_all(Content, ec);
  }
  DataTestEnv(const DataTestEnv&) = delete;
  DataTestEnv& operator=(const DataTestEnv&) = delete;

  std::string UserFile(const std::string& name) const { return DataDir + "/User/" + name; }
  bool UserFileExists(const std::string& name) const { return engine::AtomicFile::exists(UserFile(name)); }
  std::string ContentFile(const std::string& relative) const { return Content + "/" + relative; }
  // The first start has been made: "versionCode" stored, so no wipe on the next Init.
  void MarkInstalled() { engine::Preferences::setInt("versionCode", ModelCenter::ParseVersionCode(HIGHGROUND_VERSION_TEXT)); }

  std::string DataDir;
  std::string Content;
  ScopedAnalytics Analytics;

 private:
  std::string _previousDataFolder;
};

}  // namespace datatest
