/*
 * Exercises saving to disk: whole-file replacement, the preferences built on top of it, and the
 * reasons given for refused reads. Each test works in its own temporary folder and removes it at
 * the end. Preferences are static state, so those tests point DataFolder at their folder before
 * touching them and empty them before leaving.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"

namespace {

// Gives an empty folder whose name joins the test's label and the process id. Removing it first
// matters because a failed ASSERT leaves a test before its own cleanup, and a process id can come
// round again.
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
  // A finished write leaves no temporary file, not even the stale one from the interrupted save.
  EXPECT_FALSE(engine::AtomicFile::exists(engine::AtomicFile::temporaryPath(path)));
  EXPECT_FALSE(engine::AtomicFile::readText(dir + "/missing").has_value());
  std::filesystem::remove_all(dir);
}

TEST(Preferences, SurviveASaveAndLoad) {
  const std::string dir = TempDir("prefs");
  ASSERT_TRUE(engine::DataFolder::init(dir));
  engine::Preferences::deleteAll();
  engine::Preferences::setInt("versionCode", 130);
  engine::Preferences::setFloat("volume", 0.5f);
  engine::Preferences::setString("name", "scout");
  ASSERT_TRUE(engine::Preferences::save());
  // Empties the values in memory so that those read below can only come from the file. The load
  // still finds it, so deleteAll without a save leaves the disk alone.
  engine::Preferences::deleteAll();
  engine::Preferences::load();
  EXPECT_EQ(engine::Preferences::fileState(), engine::Preferences::FileState::Read);
  EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 130);
  EXPECT_FLOAT_EQ(engine::Preferences::getFloat("volume"), 0.5f);
  EXPECT_EQ(engine::Preferences::getString("name"), "scout");
  // A missing key gives the caller's default, here -1, which also shows that the 130 above was not
  // a default.
  EXPECT_EQ(engine::Preferences::getInt("absent", -1), -1);
  engine::Preferences::deleteAll();
  std::filesystem::remove_all(dir);
}

TEST(Preferences, AnUnreadableFileIsSetAsideNotTakenForAFreshInstall) {
  const std::string dir = TempDir("prefs-bad");
  ASSERT_TRUE(engine::DataFolder::init(dir));
  const std::string path = engine::Preferences::filePath();
  // No file: a fresh install.
  engine::Preferences::load();
  EXPECT_EQ(engine::Preferences::fileState(), engine::Preferences::FileState::None);
  // Garbage twice: each is kept, the newest as prefs.json.corrupt.
  for (const char* garbage : {"{not json", "null"}) {
    ASSERT_TRUE(engine::AtomicFile::write(path, std::string(garbage)));
    engine::Preferences::load();
    EXPECT_EQ(engine::Preferences::fileState(), engine::Preferences::FileState::SetAside) << garbage;
    EXPECT_FALSE(engine::Preferences::hasKey("versionCode"));
    // The bad file is moved away and not copied, so a later save cannot overwrite the only
    // evidence of the old values.
    EXPECT_FALSE(engine::AtomicFile::exists(path));
  }
  // The second round pushes the first file on from .corrupt to .corrupt.1, so the plain suffix
  // holds the latest one.
  EXPECT_EQ(*engine::AtomicFile::readText(path + ".corrupt"), "null");
  EXPECT_EQ(*engine::AtomicFile::readText(path + ".corrupt.1"), "{not json");
  // The values set afterwards are saved in a fresh file.
  engine::Preferences::setInt("versionCode", 130);
  ASSERT_TRUE(engine::Preferences::save());
  engine::Preferences::load();
  EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 130);
  engine::Preferences::deleteAll();
  std::filesystem::remove_all(dir);
}

TEST(AtomicFile, ReadsRefuseWhatIsNotARegularFileOrIsTooLargeAtOnce) {
  const std::string dir = TempDir("atomic-read");
  std::string problem;
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
  EXPECT_FALSE(engine::AtomicFile::read(dir + "/fifo", &problem)) << "a FIFO with no writer must not block the read";
  EXPECT_EQ(problem, "it is not a regular file");
  std::filesystem::create_directories(dir + "/folder");
  EXPECT_FALSE(engine::AtomicFile::read(dir + "/folder", &problem));
  EXPECT_EQ(problem, "it is a folder, not a file");
  ASSERT_TRUE(engine::AtomicFile::write(dir + "/big", std::string(100, 'x')));
  // The limit is inclusive: 100 bytes are refused at 99 and read at 100. The same problem string
  // serves all these calls, and each failure replaces its text.
  EXPECT_FALSE(engine::AtomicFile::read(dir + "/big", &problem, 99));
  EXPECT_EQ(problem, "it is larger than 99 bytes");
  EXPECT_EQ(engine::AtomicFile::read(dir + "/big", &problem, 100)->size(), 100u);
  EXPECT_FALSE(engine::AtomicFile::read(dir + "/none", &problem));
  EXPECT_EQ(problem, "the file does not exist");
  // A write under a path whose parent is a file fails and says why, leaving nothing behind.
  EXPECT_FALSE(engine::AtomicFile::write(dir + "/big/inside", std::string("x"), &problem));
  EXPECT_NE(problem.find("Not a directory"), std::string::npos) << problem;
  std::filesystem::remove_all(dir);
}

}  // namespace
