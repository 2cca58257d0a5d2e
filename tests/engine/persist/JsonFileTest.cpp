// Packaged JSON read through JsonFile: nesting past the limit, FIFOs and parse errors come
// back as one problem text instead of a crash or a wait; the sound library relies on it.
#include "engine/persist/JsonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioLibrary.h"

namespace {

// The outer object adds a level, so Nested(n) is n + 1 deep.
std::string Nested(int levels) { return "{\"a\":" + std::string(levels, '[') + std::string(levels, ']') + "}"; }

TEST(JsonFile, CountsNestingOutsideStringsAndRefusesPastTheLimit) {
  EXPECT_EQ(engine::JsonFile::nestingDepth("{}"), 1);
  // The deepest path is array, object, array; the empty array beside it reaches only 2.
  EXPECT_EQ(engine::JsonFile::nestingDepth("[1, {\"a\": [2]}, []]"), 3);
  EXPECT_EQ(engine::JsonFile::nestingDepth(R"({"s": "[[[[ \" {{{{"})"), 1) << "brackets in strings, an escaped quote";
  EXPECT_EQ(engine::JsonFile::nestingDepth("12"), 0);
  std::string problem;
  // 255 arrays inside the object make exactly 256 levels, the deepest text accepted. The next line
  // adds one more and is refused.
  EXPECT_TRUE(engine::JsonFile::parse(Nested(engine::JsonFile::kMaxDepth - 1), problem)) << problem;
  EXPECT_FALSE(engine::JsonFile::parse(Nested(engine::JsonFile::kMaxDepth), problem));
  EXPECT_EQ(problem, "arrays and objects nest deeper than 256 levels");
  EXPECT_FALSE(engine::JsonFile::parse(Nested(200000), problem)) << "deep enough to overflow a recursive walk";
  EXPECT_FALSE(engine::JsonFile::parse("{\"a\": ", problem));
  EXPECT_NE(problem.find("parse error"), std::string::npos) << problem;
}

TEST(JsonFile, ASoundRecipeThatIsTooDeepAFifoOrBrokenIsAnErrorLineNamingTheFile) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string dir = testing::TempDir() + "hg-jsonfile-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/Sounds");
  std::ofstream(dir + "/Sounds/deep.json") << Nested(200000);
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo((dir + "/Sounds/fifo.json").c_str(), 0644), 0);
  std::ofstream(dir + "/Sounds/cut.json") << "{\"layers\": [";
  engine::AudioLibrary::clear();
  engine::AudioLibrary::setContentDir(dir);
  // Each pair is a recipe name and text its error line must contain. The first two end in a
  // newline, which proves that nothing follows the reason; the third stops where the JSON
  // library's own wording begins.
  const std::pair<const char*, const char*> cases[] = {
      {"deep", "deep.json: arrays and objects nest deeper than 256 levels\n"},
      {"fifo", "fifo.json: it is not a regular file\n"},
      {"cut", "cut.json: not valid JSON: [json.exception.parse_error"},
  };
  for (auto [name, tail] : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::AudioLibrary::get(name), nullptr) << name;
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind("[error] Audio: " + dir + "/Sounds/", 0), 0u) << err;
    EXPECT_NE(err.find(tail), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // The library is reached through static calls, so its state would carry over into later tests in
  // this process.
  engine::AudioLibrary::clear();
  engine::AudioLibrary::setContentDir("");
  std::filesystem::remove_all(dir);
}

}  // namespace
