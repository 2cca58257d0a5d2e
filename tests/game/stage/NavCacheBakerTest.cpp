// The navigation meshes shipped with the game: the baker writes one file per battle scene,
// each the very mesh a scene's load would build; a scene's first visit on a fresh data folder
// reads it and writes nothing; what an older bake left is cleared. And this build's own baked
// folder (the one the game and the installed game read) is up to date with the scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/persist/DataFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/stage/NavCacheBaker.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/SceneLoader.h"
#include "game/stage/StageComponentTypes.h"

namespace {

namespace fs = std::filesystem;

const char* const kBattleScenes[] = {"S1", "Gas", "S3", "S4", "S5", "Repairs", "Dock"};

class NavCacheBakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSceneLayoutTypes();
    engine::Template::setContentDir(HIGHGROUND_CONTENT_DIR);
    SceneLayout::ClearCache();
    _previousData = engine::DataFolder::path();
    _base = fs::temp_directory_path() / ("hg-navbake-" + std::to_string(::getpid()));
    fs::remove_all(_base);
    ASSERT_TRUE(engine::DataFolder::init((_base / "data").string()));
  }
  void TearDown() override {
    SceneLayout::ResetForTests();
    SceneLayout::ClearCache();
    if (!_previousData.empty()) engine::DataFolder::init(_previousData);
    fs::remove_all(_base);
  }
  // A scene's load with the shipped meshes where they are now: what it read, and whether the
  // freshly built mesh is the same.
  void ExpectEveryBattleSceneServedFromTheShippedFolder() {
    for (const char* tag : kBattleScenes) {
      SceneLoadReport report;
      auto root = SceneLoader::Build(tag, &report);
      ASSERT_TRUE(root && report.nav.mesh) << tag;
      EXPECT_TRUE(report.nav.fromShipped) << tag << " read " << report.nav.cacheFile;
      engine::Node fresh(tag);
      engine::NavMeshInput input;
      report.layout->Build(fresh, &input);
      const auto built = engine::NavMeshBuilder::build(input, report.layout->NavSettings());
      ASSERT_TRUE(built.mesh) << tag;
      EXPECT_EQ(report.nav.mesh->tileData(), built.mesh->tileData()) << tag;
    }
    EXPECT_FALSE(fs::exists(SceneLayout::NavCacheFolder())) << "a first visit wrote a cache of its own";
  }
  fs::path _base;
  std::string _previousData;
};

TEST_F(NavCacheBakerTest, EveryBattleSceneIsBakedAndItsFirstVisitReadsTheBakedMesh) {
  const fs::path out = _base / "baked";
  fs::create_directories(out);
  const fs::path stale = out / "navmesh-0123456789abcdef.bin";
  std::ofstream(stale) << "from a layout that changed since";
  const fs::path other = out / "README";
  std::ofstream(other) << "not a cache file";

  const auto report = NavCacheBaker::Bake(HIGHGROUND_CONTENT_DIR, out.string());
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  EXPECT_EQ(report.written.size(), std::size(kBattleScenes));
  for (const auto& file : report.written) EXPECT_TRUE(fs::is_regular_file(out / file)) << file;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(other));

  SceneLayout::SetShippedNavCacheFolder(out.string());
  ExpectEveryBattleSceneServedFromTheShippedFolder();

  // Without them, a first visit builds and caches in the data folder.
  SceneLayout::SetShippedNavCacheFolder((_base / "none").string());
  SceneLoadReport report2;
  ASSERT_TRUE(SceneLoader::Build("Dock", &report2));
  EXPECT_FALSE(report2.nav.fromShipped);
  EXPECT_FALSE(report2.nav.fromCache);
  EXPECT_TRUE(fs::is_regular_file(report2.nav.cacheFile));
  EXPECT_EQ(fs::path(report2.nav.cacheFile).parent_path(), fs::path(SceneLayout::NavCacheFolder()));
}

TEST_F(NavCacheBakerTest, ThisBuildsShippedMeshesMatchTheScenes) {
  // No override: the folder the game run from the build tree reads, baked by the build.
  ExpectEveryBattleSceneServedFromTheShippedFolder();
}

}  // namespace
