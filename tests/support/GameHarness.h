// GameHarness: the whole game, headless, in a fresh data folder, stepped frame by frame by a
// test. Everything static the game keeps is reset when the harness goes, so tests that boot
// the game one after another start from the same place.
#pragma once
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "game/app/GameApp.h"
#include "support/TestSinks.h"

class GameHarness {
 public:
  // dataDir empty: a new temporary folder (removed afterwards). contentDir empty: the
  // checkout's content.
  explicit GameHarness(std::string dataDir = "", std::string contentDir = "");
  ~GameHarness();
  bool started() const { return _started; }
  engine::Engine& engine() { return *_engine; }
  void Frames(int n);
  // Frames until the flow enters the state once more (at most maxFrames); true when it did.
  bool RunUntilState(const char* stateEventName, int maxFrames = 600);
  const std::string& dataDir() const { return _dataDir; }
  ScopedAnalytics analytics;

 private:
  std::string _dataDir;
  bool _ownsDir = false;
  std::unique_ptr<engine::Engine> _engine;
  GameApp _game;
  bool _started = false;
};
