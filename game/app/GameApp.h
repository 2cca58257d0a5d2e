// GameApp: where the game plugs into the engine. start() builds the persistent scene (the
// game state machine, pool front-ends, managers) and quit() flushes what must survive.
#pragma once
#include <cstdint>

#include "engine/app/Engine.h"

class GameApp : public engine::GameHooks {
 public:
  bool start(engine::Engine& engine) override;
  void quit(engine::Engine& engine) override;

  // A developer jump (--mission N): once the models exist the game makes mission N current
  // and the furthest reached, as the developer panel's stage jump does. 0: no jump.
  static void SetStartMission(int32_t mission);
};
