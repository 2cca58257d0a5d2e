// highground: the game's binary. Parses the command line, chooses the data folder, installs
// the analytics sink and runs the engine with the game plugged in.
#include <cstdio>
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"
#include "engine/services/Analytics.h"
#include "game/core/GameApp.h"

int main(int argc, char** argv) {
  engine::EngineOptions options;
  engine::CommandLine cli;
  if (auto error = cli.parse(argc, argv, options)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(cli.usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("highground %s\n", HIGHGROUND_VERSION_TEXT);
    return 0;
  }
  if (!engine::DataFolder::init(options.dataDir)) return 3;
  engine::Preferences::load();
  engine::Analytics::setSink(std::make_unique<engine::JsonlAnalyticsSink>(engine::DataFolder::file("analytics.jsonl")));

  int status = 0;
  {
    engine::Engine eng(options);
    GameApp game;
    status = eng.run(game);
  }
  engine::Analytics::setSink(nullptr);
  return status;
}
