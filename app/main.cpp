// highground: the game's binary. Parses the command line, chooses the data folder, installs
// the analytics sink and runs the engine with the game plugged in. Whatever is thrown on the
// way out of start-up, a frame or the shutdown ends as one line and a status
// (engine/app/ExitStatus.h), never as an abort.
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/ExitStatus.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"
#include "engine/services/Analytics.h"
#include "game/app/AutoPlayer.h"
#include "game/app/GameApp.h"

namespace {

int runGame(int argc, char** argv) {
  engine::EngineOptions options;
  engine::CommandLine cli;
  // The developer panel's stage jump, from the command line: the game starts at mission N.
  cli.addOption("--mission", true, "N  start at mission N (the developer panel's stage jump)", [](const std::string& v) {
    int32_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 1) return false;
    GameApp::SetStartMission(n);
    return true;
  });
  // The built-in player: N missions from the saved progress, one JSON line each on stdout.
  cli.addOption("--autoplay", true, "N  a built-in player wins N missions (a loss is retried), one JSON line per battle on stdout",
                [](const std::string& v) {
                  int32_t n = 0;
                  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                  if (ec != std::errc() || end != v.data() + v.size() || n < 1) return false;
                  AutoPlayer::Configure(n);
                  return true;
                });
  cli.addOption("--autoplay-shots", true, "DIR  the built-in player saves pictures of a windowed run's moments in DIR",
                [](const std::string& v) {
                  if (v.empty()) return false;
                  AutoPlayer::ConfigureShots(v);
                  return true;
                });
  if (auto error = cli.parse(argc, argv, options)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return engine::ExitStatus::Usage;
  }
  if (options.help) {
    std::fputs(cli.usage().c_str(), stdout);
    return engine::ExitStatus::Ok;
  }
  if (options.version) {
    std::printf("highground %s\n", HIGHGROUND_VERSION_TEXT);
    return engine::ExitStatus::Ok;
  }
  if (!engine::DataFolder::init(options.dataDir)) return engine::ExitStatus::Runtime;
  engine::Preferences::load();
  engine::Analytics::setSink(std::make_unique<engine::JsonlAnalyticsSink>(engine::DataFolder::file("analytics.jsonl")));

  int status = engine::ExitStatus::Ok;
  {
    engine::Engine eng(options);
    GameApp game;
    status = eng.run(game);
  }
  engine::Analytics::setSink(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return runGame(argc, argv);
  } catch (...) {
    const int status = engine::statusOfCaughtException("outside the frame loop");
    engine::Analytics::setSink(nullptr);
    return status;
  }
}
