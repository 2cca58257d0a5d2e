/*
 * Prepares the stage through the mission's game-mode object and times the work. OnEnter starts the
 * clock and calls LoadGameMode, which hands StageCall to the mode as its callback; StageCall then
 * finishes the preparation and asks for BattleEnter.
 */
#include "game/flow/GameFsmLoadStage.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/battle/GameModeBase.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/EnumNames.h"
#include "game/flow/BattlePreparation.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolLogicMsg.h"
#include "game/weapons/WeaponsEvents.h"

void GameFsmLoadStage::MarkSceneLoad() { _sceneStartMs = engine::Engine::millisSinceStart(); }

void GameFsmLoadStage::OnEnter() {
  _stageStartMs = engine::Engine::millisSinceStart();
  EventSystemEx::Send<EGameEvent::GameFsmLoadStage>();
  LoadGameMode();
}

void GameFsmLoadStage::LoadGameMode() {
  // The old object goes before the mode is looked up, so a mission without a mode leaves
  // GameMode() null instead of pointing at the last stage's object.
  if (_gameMode) {
    _gameMode->PrefabDestroy();
    _gameMode = nullptr;
  }
  const EGameModeType mode = MissionModel::CurEGameModeType();
  if (mode == EGameModeType::Non) {
    // No stage definition for the mission: nothing to play; the game stays here.
    engine::Log::error("Battle", "mission ", MissionModel::CurMissionId(), " has no stage to play");
    return;
  }
  PoolLogicMsg::InstanceLogic(std::string("pkLgcGm") + EnumName(mode), [](PrefabObject* obj) {
    auto* gm = dynamic_cast<GameModeBase*>(obj);
    if (!gm) {
      engine::Log::error("Battle", "the game-mode template has no game mode");
      return;
    }
    // Stored before InitModeData, so GameMode() already answers while the stage is being placed.
    _gameMode = gm;
    gm->InitModeData(&GameFsmLoadStage::StageCall);
  });
}

void GameFsmLoadStage::StageCall() {
  // The stage is placed; what the battle will take from the pools is made before the cover lifts.
  BattlePreparation::Prepare();
  // Read after Prepare, so the pool work counts. With the scene marked at 1000 ms, the stage
  // entered at 1400 and now at 2000, the results are 600 and 1000; a start still at -1 gives -1.
  const double now = engine::Engine::millisSinceStart();
  _lastStageMs = _stageStartMs >= 0.0 ? now - _stageStartMs : -1.0;
  _lastSceneMs = _sceneStartMs >= 0.0 ? now - _sceneStartMs : -1.0;
  engine::Log::info("Battle", "stage ready: mission ", MissionModel::CurMissionId(), ", ", _lastStageMs,
                    " ms from LoadStage to BattleEnter, ", _lastSceneMs, " ms from LoadScene");
  EventSystemEx::Send<EGameEvent::SyncPlayerBirthInfo>();
  GameFsm::BattleEnter();
}
