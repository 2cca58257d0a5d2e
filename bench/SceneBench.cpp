// Building a battle scene from its layout as LoadScene does (nodes, meshes, colliders, the
// navigation mesh): warm, with the layout parsed and the navigation cache on disk, and cold,
// reading the layout file and building the navigation mesh from scratch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/persist/DataFolder.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/SceneLoader.h"
#include "game/stage/StageComponentTypes.h"

namespace {

std::string BenchData() {
  const auto dir = std::filesystem::temp_directory_path() / ("hg-bench-scene-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerRenderComponents();
  RegisterStageComponentTypes();
  engine::Template::setContentDir(HIGHGROUND_CONTENT_DIR);
  engine::DataFolder::init(BenchData());
}

void BM_LoadScene(benchmark::State& state, const char* tag, bool warm) {
  Setup();
  if (warm) SceneLoader::Build(tag);  // parses the layout and writes the cache
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      SceneLayout::ClearCache();
      std::filesystem::remove_all(SceneLayout::NavCacheFolder());
      state.ResumeTiming();
    }
    SceneLoadReport report;
    auto root = SceneLoader::Build(tag, &report);
    if (!root || !report.nav.mesh || report.nav.fromCache != warm) state.SkipWithError("the scene did not build as expected");
    state.PauseTiming();
    root.reset();  // tearing the old scene down is not part of the load
    state.ResumeTiming();
  }
}

}  // namespace

// S3 (downtown, the tallest and densest district) is the largest layout; the others for comparison.
BENCHMARK_CAPTURE(BM_LoadScene, S3 / warm, "S3", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S3 / cold, "S3", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Dock / warm, "Dock", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Repairs / warm, "Repairs", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S4 / warm, "S4", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S1 / warm, "S1", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Gas / warm, "Gas", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S5 / warm, "S5", true)->Unit(benchmark::kMillisecond);
