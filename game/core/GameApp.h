// GameApp: where the game plugs into the engine. start() builds the persistent scene (the
// game state machine, pool front-ends, managers) and quit() flushes what must survive.
#pragma once
#include "engine/app/Engine.h"

class GameApp : public engine::GameHooks {
 public:
  bool start(engine::Engine& engine) override;
  void quit(engine::Engine& engine) override;
};
