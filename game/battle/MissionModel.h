// MissionModel: the player's progress through the missions (file "PdMission"). Knows the
// mission being played, maps it onto one of the 45 stages (missions above 45 repeat them in
// a cycle: 46 plays stage 1, 90 stage 45), exposes the stage's game mode, scene, weapon type
// and player start, remembers every mission ever started, and moves on to the next mission
// when a battle is won (NextMission). Everything is process-wide; other subsystems call it
// directly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "game/battle/EGameModeType.h"
#include "game/core/EventData.h"
#include "game/data/DtMission.h"
#include "game/data/ESceneTag.h"
#include "game/data/ModelBase.h"
#include "game/data/StageSo.h"
#include "game/weapons/EWeaponType.h"

// The saved progress.
struct PdMission {
  static constexpr const char* TypeName = "PdMission";
  int32_t curMissionId = 1;            // the furthest mission reached (not yet won)
  std::vector<int32_t> unlockMission;  // every mission started, in the order first started
  template <typename V> void Visit(V& v) {
    v("curMissionId", curMissionId);
    v("unlockMission", unlockMission);
  }
};

class MissionModel : public ModelBase {
 public:
  static constexpr int32_t MaxMission = 45;

  // Reads DtMission (ContentException when missing), loads the progress, makes the furthest
  // mission current and listens for NextMission and JumpMission.
  MissionModel();
  ~MissionModel() override;
  // MissionModel saves at once whenever progress changes; the deferred save writes only if
  // something flagged it.
  void DealSaveData() override { WaitSaveData(Pd); }

  // The current mission id (-1 before the model exists).
  static int32_t CurMissionId() { return _curPlayStageLevel; }
  // Makes a mission current: its stage (1-45, cycling above 45), the stage's definition,
  // its table row and weapon type. Setting the current id again does nothing.
  static void SetCurMissionId(int32_t value);
  // The stage number a mission plays (0 and below are their own number).
  static int32_t StageNumberOf(int32_t missionId);

  // The current stage (none when its definition is missing) and what it says.
  static const std::shared_ptr<StageSo>& CurStageSo() { return _curStageSo; }
  static EGameModeType CurEGameModeType();
  static ESceneTag SceneTag();
  static const ::GameEnvironmentInfo& GameEnvironmentInfo();
  static const StagePlayerTfInfo& PlayerTfInfo();
  static engine::Vec3 PlayerBirthPos();
  static EWeaponType CurWeaponType() { return _curWeaponType; }
  // Tests: a mission's weapon type without loading its stage.
  static void SetCurWeaponTypeForTests(EWeaponType type) { _curWeaponType = type; }
  // The gun the player has equipped for the current weapon type, or -1.
  static int32_t WeaponId();
  // The current mission's table row (none before a mission is current).
  static const DtMissionData* MissionData() { return _missionData; }
  // "Mission: {0}" with the current id; the row's title; the row's description.
  static std::string Title();
  static std::string Title2();
  static std::string Contents();
  // True when the mission has been reached (missionId ≤ the furthest mission).
  static bool CheckMissionOpen(int32_t missionId) { return missionId <= Pd.curMissionId; }

  // On entering Battling: tracks "battleEnter"; on a mission's first start also "FirstEnter"
  // and saves.
  static void StartBattle();
  // NextMission: raises the furthest mission when the furthest was won, then moves on.
  static void EsNextMission();
  // JumpMission (EventInt target): makes it current and the furthest (developer tools).
  static void EsJumpMission(const EventInt& target);
  // Diagnostic dump of the progress (developer panel).
  static std::string PdInfo();

  static MissionModel* Instance() { return _instance; }
  // The saved record.
  static PdMission Pd;
  // The stage number the current mission plays.
  static int32_t tempMissionId;

 private:
  static void Save();
  static int32_t _curPlayStageLevel;
  static std::shared_ptr<StageSo> _curStageSo;
  static const DtMissionData* _missionData;
  static EWeaponType _curWeaponType;
  static MissionModel* _instance;
};
