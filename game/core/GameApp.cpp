#include "game/core/GameApp.h"

#include "engine/services/Analytics.h"

bool GameApp::start(engine::Engine& engine) {
  (void)engine;
  return true;
}

void GameApp::quit(engine::Engine& engine) {
  (void)engine;
  engine::Analytics::flush();
}
