// GameModeBase: the rules of one battle: how it is won or lost, why it ended, what the view
// turns to afterwards, the stars, and the settlement (win page with the reward, analytics,
// the mission advance and the bestiary's kill tally; or the loss page). The mode is a pooled
// logic object ("pkLgcGm" + the mode's name) that the LoadStage state obtains and starts with
// InitModeData; its state is process-wide and survives from one battle to the next.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include "engine/app/StaticReset.h"

#include "game/battle/EBattleEndType.h"
#include "game/battle/GameOverCameraInfo.h"
#include "game/battle/UcdGameWinData.h"
#include "game/data/StageSo.h"
#include "game/pool/PrefabLogic.h"
#include "game/weapons/WeaponsEvents.h"

class IAttack;

class GameModeBase : public PrefabLogic {
 public:
  const char* typeName() const override { return "GameModeBase"; }

  // Places the current stage's characters and objects under this object, then runs modeCall.
  void InitModeData(std::function<void()> modeCall);
  // Ends the battle (once per battle: later calls change nothing). Throws std::out_of_range for a value outside EBattleEndType (the end
  // type and the character are stored first; BattleWin keeps its value; the state stays).
  static void GameStopController(EBattleEndType endType, IAttack* stopLook);
  // 3 when the shots were at most the placed zombies, 2 up to twice as many, else 1.
  static int32_t GetStarLevel();
  // Fills GameOverCameraInfo for the way the battle ended.
  virtual void GetLookAtTf() = 0;

  // The settlements (run by EsGameSettlement).
  static void GameWinSettlement();
  static void GameFailedSettlement();
  // battleWin, and "PassLevel{stageId}" for the listed missions.
  static void AfDotting(int32_t stageId, int32_t starCount);
  // The win page's reward items for these counts and stars.
  static OrderedMap<EGameWinItemType, int32_t> RewardOf(int32_t stars, int32_t kills, int32_t headKills);

  static inline bool BattleWin = false;
  static inline ::GameOverCameraInfo GameOverCameraInfo;
  static inline GamePrefabObject* CurPrefabObject = nullptr;
  static EBattleEndType BattleEndType() { return _battleEndType; }
  static IAttack* StopBattleTf() { return _stopBattleTf; }
  static int32_t ConsumeBullet() { return _consumeBullet; }
  static int32_t StarLevel() { return _starLevel; }
  static const std::shared_ptr<StageSo>& CurStageSo() { return _curStageSo; }
  // A stage for InitModeData to use instead of the mission's (tests).
  static inline std::shared_ptr<StageSo> StageForTests;
  static void ResetForTests();
  HG_STATIC_RESET(GameModeBase, ResetForTests);

 protected:
  void PrefabEvent() override;
  // Run by InitModeData before anything is placed: the mode's own per-battle start values.
  virtual void OnStageStart() {}
  void SetLook(IAttack* who, bool head, ELookAtType type);

  static inline int32_t _starLevel = 0;
  static inline int32_t _consumeBullet = 0;
  static inline std::shared_ptr<StageSo> _curStageSo;
  static inline std::function<void()> _stageFinish;
  static inline EBattleEndType _battleEndType = EBattleEndType::WinZombieAllDeath;
  static inline IAttack* _stopBattleTf = nullptr;
  static inline bool _stopped = false;  // the battle's end has been decided

 private:
  void EsGetLookAtTf() { GetLookAtTf(); }
  void EsGameSettlement();
  void EsConsumeBullet() { ++_consumeBullet; }
  void EsPlayerDeath(const EdAttacker& attacker);
};
