// GameFsm: the game's top-level flow (boot, hub, loading a mission, playing, ending and
// clearing it) as one state machine of ten states. It lives on the persistent root object
// "GameFsm" beside the Animator that runs content/Animators/GameFsm.json; one handler per
// state (GameFsmLoginLoading ... GameFsmBattleClear). Code changes the state only through
// the static trigger operations below; the machine takes the transition at its next
// update. It runs on real time, so it still moves while the game is paused.
#pragma once
#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/StaticReset.h"
#include "game/core/Singleton.h"
#include "game/flow/EGameFsmState.h"

class GameFsm : public Singleton<GameFsm> {
 public:
  const char* typeName() const override { return "GameFsm"; }

  // --- trigger operations (the only way the state changes)
  static void SetTrigger(EGameFsmState state);
  static void GameInit();
  static void EnterRefuge();
  static void LoadScene();
  static void LoadStage();
  static void BattleEnter();
  static void Batting();
  static void BattleEnd();
  static void BattleClear(EBattingExitType type);
  static void BattleWin();
  static void BattleFailed();
  static void EnterRefuges();
  static void BreakBatting();

  // --- queries
  static EGameFsmState CurEGameState() { return _curGameFsmState; }
  // Stores the current state, updates UiDownUpState and reports "GameFsm" + its name.
  static void SetCurEGameState(EGameFsmState state);
  static EBattingExitType ExitType() { return _exitType; }
  static engine::Node* SceneTf() { return _sceneTf; }
  static bool UiDownUpState() { return _uiDownUpState; }
  static bool IsMobile() { return _isMobile; }
  static std::string GetCurState() { return GameFsmStateName(_curGameFsmState); }
  // The trigger id of each state in the machine's graph.
  static const std::array<int, kGameFsmStateCount>& AniKey() { return _aniKey; }
  engine::Animator* Ani() const { return _ani; }

  // The exit-type dispatch run at the end of BattleClear's entry work. Throws
  // std::out_of_range for a value outside EBattingExitType.
  static void DispatchExitType();

  // Back to the start values (tests that build several machines in one process).
  static void ResetStaticsForTests();
  HG_STATIC_RESET(GameFsm, ResetStaticsForTests);

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;
  void onApplicationQuit() override;

 private:
  void ResetAllTriggers();
  static inline EGameFsmState _curGameFsmState = EGameFsmState::LoginLoading;
  static inline EBattingExitType _exitType = EBattingExitType::Non;
  static inline engine::Node* _sceneTf = nullptr;
  static inline bool _uiDownUpState = false;
  static inline bool _isMobile = false;
  static inline std::array<int, kGameFsmStateCount> _aniKey{};
  static inline engine::Animator* _ani = nullptr;
};
