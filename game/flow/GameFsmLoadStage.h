// GameFsmLoadStage: handler of the game state LoadStage. Obtains the logic object of the
// mission's game mode ("pkLgcGm" + the mode's name; the previous one goes back to its pool
// first, so the same mode is handed back again) and has it place the stage's content; once
// placed, the player is sent to the stage's position and the battle is entered.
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
  static void ResetForTests() { _gameMode = nullptr; }
  HG_STATIC_RESET(GameFsmLoadStage, ResetForTests);

 protected:
  void OnEnter() override;

 private:
  static inline GameModeBase* _gameMode = nullptr;
};
