/*
 * Runs load steps from a queue behind the gate _isNextLoad. OnEnter queues LoadScene, an update
 * takes it, the loaded scene's callback reopens the gate, and a later update finds the queue empty
 * and asks for LoadStage.
 */
#include "game/flow/GameFsmLoadScene.h"

#include <memory>
#include <string>

#include "engine/app/ContentError.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/ads/AdsMediationMsg.h"
#include "game/battle/MissionModel.h"
#include "game/camera/CameraEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/data/ESceneTag.h"
#include "game/data/EnumNames.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/flow/GameFsmLoadStage.h"
#include "game/stage/SceneLoader.h"

void GameFsmLoadScene::OnEnter() {
  EventSystemEx::Send<EGameEvent::MainCameraChangeMask>(EventInt(static_cast<int32_t>(GameLayer::MainCameraMask)));
  AdsMediationMsg::SetBanner(true);
  _actions.clear();
  _actions.push_back(&GameFsmLoadScene::LoadScene);
  _isNextLoad = true;
  _coverWait = 0.f;
}

void GameFsmLoadScene::OnUpdate() {
  if (NotState() || !_isNextLoad || !LoadMayStart(_coverWait)) return;
  if (_actions.empty()) {
    GameFsm::LoadStage();
    // Closed again so that further updates before the machine leaves do not ask for LoadStage
    // twice.
    _isNextLoad = false;
    return;
  }
  // The gate closes before the step runs, not after: LoadScene may reopen it at once for a stage
  // without a scene, and closing it afterwards would hold the game here.
  _isNextLoad = false;
  auto step = std::move(_actions.front());
  _actions.pop_front();
  step();
}

void GameFsmLoadScene::LoadScene() {
  // Marked before the scene check, so a stage without a scene is not timed from an earlier
  // mission's load.
  GameFsmLoadStage::MarkSceneLoad();
  const ESceneTag tag = MissionModel::SceneTag();
  if (tag == ESceneTag::Non) {
    _isNextLoad = true;
    return;
  }
  engine::Engine* eng = engine::Engine::instance();
  if (!eng) return;
  const std::string name = EnumName(tag);
  engine::Log::info("Scene", "mission ", MissionModel::CurMissionId(), " loads scene ", name);
  // The swap happens at the frame's end; the stage's colliders and navigation exist before
  // the environment is told, since everything placed next relies on them.
  eng->world().loadScene(
      name, [name]() -> std::unique_ptr<engine::Node> { return SceneLoader::Build(name); },
      [] {
        EventSystemEx::Send<EGameEvent::SyncEnvironment>();
        _isNextLoad = true;
      });
}
