#include "game/core/GameApp.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/app/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "game/core/FpsMsg.h"
#include "game/core/GameDebug.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/GameFsm.h"
#include "game/settings/VibrationMsg.h"

namespace {

// The persistent scene: everything here lives for the whole run.
bool BuildPersistentScene(engine::Engine& engine) {
  engine::Node& root = engine.world().persistentRoot();

  std::shared_ptr<const engine::AnimatorGraph> graph;
  try {
    graph = engine::AnimatorGraph::load(engine.contentPath("Animators/GameFsm.json"));
  } catch (const std::exception& e) {
    engine::Log::error("Content", e.what());
    return false;
  }

  // Nodes are put together detached and then placed, so components are configured
  // before their creation step runs.
  auto debug = std::make_unique<engine::Node>("GameDebug");
  debug->addComponent<GameDebug>();
  root.addChild(std::move(debug));

  auto tasks = std::make_unique<engine::Node>("MainTaskProcessor");
  tasks->addComponent<MainTaskProcessorBehaviour>();
  root.addChild(std::move(tasks));

  auto vibration = std::make_unique<engine::Node>("VibrationMsg");
  vibration->addComponent<VibrationMsg>();
  root.addChild(std::move(vibration));

  auto fps = std::make_unique<engine::Node>("FpsMsg");
  fps->addComponent<FpsMsg>()->fps = 60;  // a desktop game: 60 until power saving asks for 30
  root.addChild(std::move(fps));

  // The flow machine goes last: its first state runs once everything above exists.
  auto gameFsmNode = std::make_unique<engine::Node>("GameFsm");
  gameFsmNode->createChild("SceneObj");
  gameFsmNode->addComponent<engine::Animator>(graph);
  gameFsmNode->addComponent<GameFsm>();
  root.addChild(std::move(gameFsmNode));
  return true;
}

}  // namespace

bool GameApp::start(engine::Engine& engine) {
  // Controllers rumble in windowed runs; headless runs have no haptics at all.
  if (!engine.headless()) engine::Haptics::setBackend(std::make_unique<engine::SdlRumbleHaptics>());
  return BuildPersistentScene(engine);
}

void GameApp::quit(engine::Engine& engine) {
  (void)engine;
  engine::Analytics::flush();
  engine::Haptics::setBackend(nullptr);
}
