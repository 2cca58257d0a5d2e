/*
 * Feeds argument lists to the command-line parser and checks the options it fills in, or the error
 * text it returns for a bad argument.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts a program name in slot 0, as in a real argv. An empty result means success; otherwise it
// holds the error message.
std::optional<std::string> Parse(std::vector<const char*> args, engine::EngineOptions& o) {
  args.insert(args.begin(), "highground");
  engine::CommandLine cli;
  return cli.parse(static_cast<int>(args.size()), args.data(), o);
}

TEST(CommandLine, ParsesTheOptionsAndNamesTheBadOne) {
  engine::EngineOptions o;
  EXPECT_FALSE(
      Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--seed=42", "--size", "800x600", "--log-level", "debug"}, o));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.logLevel, engine::LogLevel::Debug);

  struct Bad {
    std::vector<const char*> args;
    // The text the message must quote: the value when that is wrong, the option when it is
    // unknown, lacks its value or takes none.
    const char* named;
  };
  const Bad bad[] = {{{"--bogus"}, "--bogus"},           {{"--frames", "-3"}, "-3"},        {{"--frames", "ten"}, "ten"},
                     {{"--size", "800"}, "800"},         {{"--log-level", "loud"}, "loud"}, {{"--frames"}, "--frames"},
                     {{"--headless=yes"}, "--headless"}, {{"--seed", "1x"}, "1x"}};
  for (const auto& b : bad) {
    engine::EngineOptions x;
    auto err = Parse(b.args, x);
    ASSERT_TRUE(err.has_value()) << b.named;
    EXPECT_NE(err->find(b.named), std::string::npos) << *err;
    // The error has to stay on a single line.
    EXPECT_EQ(err->find('\n'), std::string::npos);
  }
}

}  // namespace
