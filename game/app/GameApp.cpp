#include "game/app/GameApp.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UiSystem.h"
#include "game/app/AutoPlayer.h"
#include "game/app/GameComponentTypes.h"
#include "game/core/GameDebug.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/GameFsm.h"
#include "game/flow/GameFsmInit.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolLogicMsg.h"
#include "game/settings/FocusMsg.h"
#include "game/settings/FpsMsg.h"
#include "game/settings/VibrationMsg.h"
#include "game/ui/HouseAdPresenter.h"
#include "game/ui/UiCharacterHeadPanel.h"
#include "game/ui/UiLayoutArt.h"
#include "game/ui/UiSceneObjHeadPanel.h"

namespace {

// The engine modules, in the order their frame phases must run (the UI draws over the world).
void Mark(const char* what) { engine::Log::debug("Boot", what, " at ", static_cast<int>(engine::Engine::millisSinceStart()), " ms"); }

bool InstallModules(engine::Engine& engine) {
  Mark("modules");
  if (!engine::Input::install(engine)) return false;
  engine::Tweens::install(engine);
  engine::PhysicsModule::install(engine);
  engine::NavModule::install(engine);
  Mark("renderer");
  engine::Renderer::install(engine);
  Mark("ui");
  engine::UiSystem::install(engine);
  Mark("audio");
  engine::Audio::init(!engine.headless());
  Mark("audio done");
  engine::SortingLayers::setNames(
      {"Default", "UiLayerBasic", "UiLayerFunction", "UiLayerDialog", "UiLayerTips", "UiLayerLoading", "UiLayerGuide"});
  RegisterGameComponentTypes();
  UiCharacterHeadPanel::InstallCharacterHooks();
  UiSceneObjHeadPanel::InstallStageItemHooks();
  UiLayoutArt::Build();
  {
    // The window's icon is the skull of the gate, drawn like the rest of the art.
    const engine::Bitmap icon = UiLayoutArt::WindowIcon(64);
    engine.setWindowIcon(icon.width(), icon.height(), std::vector<uint8_t>(icon.data(), icon.data() + icon.width() * icon.height() * 4));
  }
  Mark("art done");
  return true;
}

std::unique_ptr<engine::Node> Instantiate(const char* path) { return engine::Template::require(path)->instantiate(); }

// Templates the way to the hub cannot do without: the loading cover, the hub scene, its
// lobby and the settings screen. A pool would wait for them for ever; checked here, a missing
// or unreadable one stops the start-up with a content error naming it.
void RequireStartUpTemplates() {
  for (const char* path :
       {"Prefabs/Ui/pkUILoading", "Prefabs/Item/pkRefugeScene", "Prefabs/Ui/pkUiRefugeLobby", "Prefabs/Ui/pkUiSettingPanel"})
    engine::Template::require(path);
}

// The persistent scene: everything here lives for the whole run.
bool BuildPersistentScene(engine::Engine& engine) {
  engine::Node& root = engine.world().persistentRoot();
  std::shared_ptr<const engine::AnimatorGraph> graph;
  std::unique_ptr<engine::Node> player, uiRoot;
  try {
    graph = engine::AnimatorGraph::load(engine.contentPath("Animators/GameFsm.json"));
    player = Instantiate("Persistent/Player");
    uiRoot = Instantiate("Persistent/UiRoot");
    RequireStartUpTemplates();
  } catch (const std::exception& e) {
    engine::Log::error("Content", e.what());
    return false;
  }

  // Nodes are put together detached and then placed, so components are configured before
  // their creation step runs.
  auto debug = std::make_unique<engine::Node>("GameDebug");
  debug->addComponent<GameDebug>();
  root.addChild(std::move(debug));

  auto tasks = std::make_unique<engine::Node>("MainTaskProcessor");
  tasks->addComponent<MainTaskProcessorBehaviour>();
  root.addChild(std::move(tasks));

  auto vibration = std::make_unique<engine::Node>("VibrationMsg");
  vibration->addComponent<VibrationMsg>();
  root.addChild(std::move(vibration));

  auto focus = std::make_unique<engine::Node>("FocusMsg");
  focus->addComponent<FocusMsg>();
  root.addChild(std::move(focus));

  auto fps = std::make_unique<engine::Node>("FpsMsg");
  fps->addComponent<FpsMsg>()->fps = 60;  // a desktop game: 60 until power saving asks for 30
  root.addChild(std::move(fps));

  if (AutoPlayer::Missions() > 0) {
    auto bot = std::make_unique<engine::Node>("AutoPlayer");
    bot->addComponent<AutoPlayer>();
    root.addChild(std::move(bot));
  }

  PoolItemMsg::Create(root);
  PoolLogicMsg::Create(root);
  PoolFxMsg::Create(root);
  PoolAudioMsg::Create(root);
  root.addChild(std::move(player));
  root.addChild(std::move(uiRoot));

  // The flow machine goes last: its first state runs once everything above exists.
  auto gameFsmNode = std::make_unique<engine::Node>("GameFsm");
  gameFsmNode->createChild("SceneObj");
  gameFsmNode->addComponent<engine::Animator>(graph);
  gameFsmNode->addComponent<GameFsm>();
  engine::Node* fsm = root.addChild(std::move(gameFsmNode));
  PoolAudioMsg::SetSound3dParent(fsm);
  return true;
}

}  // namespace

bool GameApp::start(engine::Engine& engine) {
  // Controllers rumble in windowed runs; headless runs have no haptics at all.
  if (!engine.headless()) engine::Haptics::setBackend(std::make_unique<engine::SdlRumbleHaptics>());
  // Windowed, the house adverts are drawn (and take their time); headless they answer at once.
  engine::AdNetwork::setPresenter(engine.headless() ? nullptr : std::make_unique<HouseAdPresenter>());
  // Nothing is shown until the loading cover is up (it exists from the second frame).
  engine.holdPresentation(true);
  if (!InstallModules(engine)) return false;
  const bool ok = BuildPersistentScene(engine);
  Mark("persistent scene");
  return ok;
}

void GameApp::quit(engine::Engine& engine) {
  (void)engine;
  engine::Analytics::flush();
  engine::Haptics::setBackend(nullptr);
  engine::AdNetwork::setPresenter(nullptr);
}

void GameApp::SetStartMission(int32_t mission) { GameFsmInit::SetStartMission(mission); }
