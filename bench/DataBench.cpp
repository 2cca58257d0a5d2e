// Start-up data loading: the configuration assets and start-up tables (LdCenter::Init) plus
// the save-version check and the six models with their tables (ModelCenter::Init), from the
// shipped content with the files already in the page cache. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"
#include "game/core/EventSystemEx.h"
#include "game/data/GameResources.h"
#include "game/data/LdCenter.h"
#include "game/data/ModelCenter.h"

namespace {

std::string TempDir(const char* tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("hg-bench-") + tag + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_LoadAllContent(benchmark::State& state) {
  namespace fs = std::filesystem;
  const std::string content = TempDir("content");
  const std::string data = TempDir("data");
  fs::copy(HIGHGROUND_CONTENT_DIR, content, fs::copy_options::recursive);
  // Mission 1's stage is read at start-up; a plain one stands in where none is authored yet.
  const fs::path stage1 = fs::path(content) / "GameDataSo/DataTable/Stage/1.json";
  if (!fs::exists(stage1)) {
    fs::create_directories(stage1.parent_path());
    std::ofstream(stage1) << R"({ "id": 1, "eGameModeType": "ZombieClear", "eWeaponType": "Sniper", "sceneTag": "S1" })";
  }
  GameResources::SetRoot(content);
  engine::DataFolder::init(data);
  engine::Preferences::deleteAll();
  for (auto _ : state) {
    state.PauseTiming();
    ModelCenter::ResetForTests();
    EventSystemEx::ResetForTests();
    state.ResumeTiming();
    if (LdCenter::Init() || ModelCenter::Init()) {
      state.SkipWithError("the shipped content did not load");
      break;
    }
  }
  ModelCenter::ResetForTests();
  EventSystemEx::ResetForTests();
  GameResources::ClearRoot();
  std::error_code ec;
  fs::remove_all(content, ec);
  fs::remove_all(data, ec);
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

}  // namespace
