/*
 * Boots the whole game without a window in its own data folder and steps it one frame at a time.
 * The constructor clears static state, points the engine at the folder and starts the game; the
 * destructor quits it and undoes this in a fixed order. RunUntilState follows the game's flow
 * through the analytics events that ScopedAnalytics collects.
 */
#include "support/GameHarness.h"

#include <unistd.h>

#include <filesystem>

#include "engine/app/Log.h"
#include "engine/app/StaticReset.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/services/AdNetwork.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/core/EventSystemEx.h"
#include "game/core/MainTaskProcessor.h"
#include "game/data/LdCenter.h"
#include "game/data/ModelCenter.h"
#include "game/flow/GameFsm.h"
#include "game/pool/GameResourceLoad.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/ui/UILoading.h"
#include "game/weapons/RotationBase.h"
#include "game/weapons/WeaponState.h"

namespace {
int g_counter = 0;
void ResetStatics() {
  EventSystemEx::ResetForTests();
  MainTaskProcessor::Clear();
  // Every class that registered its class-wide state (HG_STATIC_RESET).
  engine::StaticReset::resetAll();
  engine::AdNetwork::reset();
  engine::Tweens::reset();
  engine::Time::reset();
  engine::Log::setLevel(engine::LogLevel::Info);  // the engine sets the harness's level
}
}  // namespace

GameHarness::GameHarness(std::string dataDir, std::string contentDir) : _dataDir(std::move(dataDir)) {
  if (_dataDir.empty()) {
    _dataDir = (std::filesystem::temp_directory_path() / ("hg-harness-" + std::to_string(::getpid()) + "-" + std::to_string(++g_counter)))
                   .string();
    // A folder left by an earlier process with the same id would otherwise bring its old save into
    // this run.
    std::filesystem::remove_all(_dataDir);
    _ownsDir = true;
  }
  ResetStatics();
  engine::DataFolder::init(_dataDir);
  engine::Preferences::load();
  engine::EngineOptions o;
  o.headless = true;
  o.logLevel = engine::LogLevel::Warn;
  o.contentDir = std::move(contentDir);
  _engine = std::make_unique<engine::Engine>(o);
  _started = _game.start(*_engine);
}

// The game quits while the engine still exists. The pools, models and tables are cleared only
// after the engine is gone.
GameHarness::~GameHarness() {
  if (_engine) {
    _engine->world().applicationQuit();
    _game.quit(*_engine);
  }
  _engine.reset();
  engine::Renderer::uninstall();
  engine::UiSystem::reset();
  engine::Input::reset();
  PoolManagerBase::ResetForTests();
  GameResourceLoad::ResetForTests();
  PoolAudioMsg::ResetForTests();
  ModelCenter::ResetForTests();
  LdCenter::ResetForTests();
  ResetStatics();
  if (_ownsDir) std::filesystem::remove_all(_dataDir);
}

void GameHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) _engine->frame();
}

// Waits for a new event, such as "GameFsmEnterRefuge" for "EnterRefuge". Being in the state
// already does not count, as only events logged after the call raise the number.
bool GameHarness::RunUntilState(const char* stateEventName, int maxFrames) {
  const std::string want = std::string("GameFsm") + stateEventName;
  auto count = [&] {
    int n = 0;
    for (auto& e : analytics.events)
      if (e.name == want) ++n;
    return n;
  };
  const int before = count();
  for (int i = 0; i < maxFrames && count() == before; ++i) _engine->frame();
  return count() > before;
}
