// The analytics log: each event is on disk as a whole line the moment it is sent, so a run
// killed at any point keeps every line sent before it.
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Time.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Analytics, EveryLineSentIsInTheFileWhenTheRunIsKilled) {
  const std::string dir = testing::TempDir() + "hg-analytics-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/analytics.jsonl";
  engine::Time::reset();  // the lines carry frame 0
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::JsonlAnalyticsSink sink(path);
    for (int i = 0; i < 100; ++i) sink.send("Event" + std::to_string(i), {{"n", std::to_string(i)}});
    ::kill(::getpid(), SIGKILL);  // no flush, no destructor
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string log = ReadAll(path);
  size_t lines = 0;
  for (char c : log) lines += c == '\n';
  EXPECT_EQ(lines, 100u);
  EXPECT_NE(log.find("{\"frame\":0,\"event\":\"Event99\",\"params\":{\"n\":\"99\"}}\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Analytics, AnUnwritableLogIsWarnedAboutAndTheGameGoesOn) {
  const std::string dir = testing::TempDir() + "hg-analytics-bad-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/analytics.jsonl");  // a folder in the file's place
  engine::JsonlAnalyticsSink sink(dir + "/analytics.jsonl");
  testing::internal::CaptureStderr();
  sink.send("A", {});
  sink.send("B", {});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("[warn] Analytics: cannot append to"), 0u) << err;
  EXPECT_EQ(err.find("cannot append", 20), std::string::npos) << "warned once";
  std::filesystem::remove_all(dir);
}

}  // namespace

// Plain events are written without the JSON library; every line must still read back as the
// library writes it: escapes, control characters, UTF-8 (left to the library), a key twice.
TEST(Analytics, EveryLineIsTheTextTheJsonLibraryWrites) {
  const std::string dir = testing::TempDir() + "hg-analytics-text-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/analytics.jsonl";
  engine::Time::reset();
  const std::vector<std::pair<std::string, engine::AnalyticsParams>> events = {
      {"Plain", {{"a", "1"}, {"b", "two words"}}},
      {"Quote\"And\\Slash", {{"k\"", "v\\"}}},
      {"Controls", {{"t", "\t\n\r\b\f\x01\x1f"}}},
      {"Utf8", {{"name", "Zombi\xc3\xa9"}}},
      {"BadUtf8", {{"x", "\xff"}}},
      {"Twice", {{"k", "1"}, {"k", "2"}}},
      {"Empty", {}},
  };
  {
    engine::JsonlAnalyticsSink sink(path);
    for (const auto& [name, params] : events) sink.send(name, params);
  }
  std::ifstream in(path);
  std::string line;
  for (const auto& [name, params] : events) {
    ASSERT_TRUE(std::getline(in, line)) << name;
    nlohmann::ordered_json want;
    want["frame"] = 0;
    want["event"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params) p[k] = v;
    want["params"] = p;
    EXPECT_EQ(line, want.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) << name;
  }
  std::filesystem::remove_all(dir);
}
