// Building a battle scene from its layout as LoadScene does (nodes, meshes, colliders, the
// navigation mesh): warm, with the layout parsed and the navigation cache on disk; shipped, a
// first visit on a fresh data folder reading the mesh baked with the build; and cold, reading
// the layout file and building the navigation mesh from scratch.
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

enum class Nav { Cold, Warm, Shipped };

void BM_LoadScene(benchmark::State& state, const char* tag, Nav nav) {
  Setup();
  // Only the shipped run reads the build's meshes; the others use the data folder alone.
  if (nav != Nav::Shipped) SceneLayout::SetShippedNavCacheFolder("");
  if (nav == Nav::Warm) SceneLoader::Build(tag);  // parses the layout and writes the cache
  for (auto _ : state) {
    if (nav != Nav::Warm) {
      state.PauseTiming();
      SceneLayout::ClearCache();
      std::filesystem::remove_all(SceneLayout::NavCacheFolder());
      state.ResumeTiming();
    }
    SceneLoadReport report;
    auto root = SceneLoader::Build(tag, &report);
    const bool expected = nav == Nav::Cold ? !report.nav.fromCache && !report.nav.fromShipped
                                           : (nav == Nav::Warm ? report.nav.fromCache : report.nav.fromShipped);
    if (!root || !report.nav.mesh || !expected) state.SkipWithError("the scene did not build as expected");
    state.PauseTiming();
    root.reset();  // tearing the old scene down is not part of the load
    state.ResumeTiming();
  }
  SceneLayout::ResetForTests();
}

}  // namespace

// S3 (downtown, the tallest and densest district) is the largest layout; the others for comparison.
BENCHMARK_CAPTURE(BM_LoadScene, S3 / warm, "S3", Nav::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S3 / cold, "S3", Nav::Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S3 / shipped, "S3", Nav::Shipped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Dock / warm, "Dock", Nav::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Repairs / warm, "Repairs", Nav::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S4 / warm, "S4", Nav::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S1 / warm, "S1", Nav::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Gas / warm, "Gas", Nav::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, S5 / warm, "S5", Nav::Warm)->Unit(benchmark::kMillisecond);
