// GameFsmLoadStage: handler of the game state LoadStage. Obtains the logic object of the
// mission's game mode ("pkLgcGm" + the mode's name; the previous one goes back to its pool
// first, so the same mode is handed back again) and has it place the stage's content; once
// placed, what the battle takes from the pools is made (BattlePreparation), the player is sent
// to the stage's position and the battle is entered.
#pragma once
#include "engine/app/StaticReset.h"
#include "game/flow/GameFsmBase.h"

class GameModeBase;

class GameFsmLoadStage : public GameFsmBase {
 public:
  GameFsmLoadStage() { SelfState = EGameFsmState::LoadStage; }
  static void LoadGameMode();
  static void StageCall();
  static GameModeBase* GameMode() { return _gameMode; }
  // How long the last stage took to get ready, in milliseconds of wall time: from LoadStage to
  // BattleEnter, and from the scene's load (the scene and its navigation mesh; a windowed load
  // starts once the cover is up, its fade in not counted) to BattleEnter; -1 before the first.
  // Logged as "Battle: stage ready ...".
  static double LastStageLoadMs() { return _lastStageMs; }
  static double LastSceneAndStageLoadMs() { return _lastSceneMs; }
  // The scene's load begins (GameFsmLoadScene tells).
  static void MarkSceneLoad();
  static void ResetForTests() {
    _gameMode = nullptr;
    _lastStageMs = _lastSceneMs = _sceneStartMs = _stageStartMs = -1.0;
  }
  HG_STATIC_RESET(GameFsmLoadStage, ResetForTests);

 protected:
  void OnEnter() override;

 private:
  static inline GameModeBase* _gameMode = nullptr;
  static inline double _sceneStartMs = -1.0, _stageStartMs = -1.0;
  static inline double _lastStageMs = -1.0, _lastSceneMs = -1.0;
};
