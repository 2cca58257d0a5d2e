#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"

namespace {

std::string TempDir(const char* name) {
  auto p = std::filesystem::temp_directory_path() / ("hg-test-" + std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

TEST(AtomicFile, AKillBetweenWriteAndRenameKeepsTheOldFile) {
  const std::string dir = TempDir("atomic");
  const std::string path = dir + "/PdPlayer";
  ASSERT_TRUE(engine::AtomicFile::write(path, std::string("old save")));
  // The new save is written to the side but the process dies before the rename.
  ASSERT_TRUE(engine::AtomicFile::writeTemporary(path, "new sa", 6));
  EXPECT_EQ(*engine::AtomicFile::readText(path), "old save");
  // The next save replaces both.
  ASSERT_TRUE(engine::AtomicFile::write(path, std::string("newer save")));
  EXPECT_EQ(*engine::AtomicFile::readText(path), "newer save");
  EXPECT_FALSE(engine::AtomicFile::exists(engine::AtomicFile::temporaryPath(path)));
  EXPECT_FALSE(engine::AtomicFile::readText(dir + "/missing").has_value());
  std::filesystem::remove_all(dir);
}

TEST(Preferences, SurviveASaveAndLoadAndAGarbageFileStartsEmpty) {
  const std::string dir = TempDir("prefs");
  ASSERT_TRUE(engine::DataFolder::init(dir));
  engine::Preferences::deleteAll();
  engine::Preferences::setInt("versionCode", 130);
  engine::Preferences::setFloat("volume", 0.5f);
  engine::Preferences::setString("name", "scout");
  engine::Preferences::save();
  engine::Preferences::deleteAll();
  engine::Preferences::load();
  EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 130);
  EXPECT_FLOAT_EQ(engine::Preferences::getFloat("volume"), 0.5f);
  EXPECT_EQ(engine::Preferences::getString("name"), "scout");
  EXPECT_EQ(engine::Preferences::getInt("absent", -1), -1);

  engine::AtomicFile::write(engine::Preferences::filePath(), std::string("{not json"));
  engine::Preferences::load();
  EXPECT_FALSE(engine::Preferences::hasKey("versionCode"));
  engine::Preferences::deleteAll();
  std::filesystem::remove_all(dir);
}

}  // namespace
