// The states of the game's top-level flow and the reasons a battle is cleared.
#pragma once
#include <cstdint>

enum class EGameFsmState : int32_t {
  LoginLoading = 0,
  LoginAddMsg = 1,
  LoadScene = 2,
  Battling = 3,
  BattleEnd = 4,
  BattleClear = 5,
  Init = 6,
  EnterRefuge = 7,
  LoadStage = 8,
  BattleEnter = 9,
};
inline constexpr int32_t kGameFsmStateCount = 10;

// The state's name ("Battling"); also the name of its trigger and of its animator state.
const char* GameFsmStateName(EGameFsmState state);

enum class EBattingExitType : int32_t { Non = 0, Win = 1, Failed = 2, Break = 3, Refuge = 4 };
