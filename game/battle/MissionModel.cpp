/*
 * Keeps two mission numbers apart: the one being played and the furthest reached, which is saved
 * in Pd. SetCurMissionId is the one route by which the played mission changes together with its
 * stage, table row and weapon type; the constructor, NextMission and JumpMission all go through
 * it. Winning the furthest mission raises the saved number, while winning an older one just moves
 * on. The static queries read this shared state, and saving needs a live instance.
 */
#include "game/battle/MissionModel.h"

#include "game/ads/DottingMsg.h"
#include "game/battle/BattleEvents.h"
#include "game/core/CoreEvents.h"
#include "game/core/EventSystemEx.h"
#include "game/data/AssetSoMgr.h"
#include "game/data/ContentError.h"
#include "game/data/DtGuns.h"
#include "game/data/WeaponModel.h"

PdMission MissionModel::Pd;
int32_t MissionModel::tempMissionId = 0;
int32_t MissionModel::_curPlayStageLevel = -1;
std::shared_ptr<StageSo> MissionModel::_curStageSo;
const DtMissionData* MissionModel::_missionData = nullptr;
EWeaponType MissionModel::_curWeaponType = EWeaponType::Sniper;
MissionModel* MissionModel::_instance = nullptr;

namespace {
// What an absent stage reads as, so that queries stay safe before the stage exists.
const StageSo& NoStage() {
  // Static, so that the references handed out by the queries below stay valid after they return.
  static const StageSo none;
  return none;
}
const StageSo& Stage() { return MissionModel::CurStageSo() ? *MissionModel::CurStageSo() : NoStage(); }
}  // namespace

MissionModel::MissionModel() {
  // Comes first so that a missing table throws before _instance is set or any handler is
  // registered.
  if (auto e = DtMission::Read()) throw ContentException(*e);
  _instance = this;
  // No saved mission is expected to be -1, so the SetCurMissionId call below does not take its
  // early return and really loads the stage.
  _curPlayStageLevel = -1;
  _curStageSo.reset();
  _missionData = nullptr;
  _curWeaponType = EWeaponType::Sniper;
  tempMissionId = 0;
  // Without saved progress the defaults apply: mission 1, nothing started.
  Pd = LoadPrefsData<PdMission>().value_or(PdMission{});
  SetCurMissionId(Pd.curMissionId);
  EventSystemEx::Register<EGameEvent::NextMission>(EventSystemEx::EventHandler::Static<&MissionModel::EsNextMission>());
  EventSystemEx::Register<EGameEvent::JumpMission>(EventSystemEx::PayloadHandler::Static<&MissionModel::EsJumpMission>());
}

// Removes the same static handlers that the constructor registered. _instance is cleared only if
// it is still this object, so a newer model is not cut off.
MissionModel::~MissionModel() {
  EventSystemEx::UnRegister<EGameEvent::NextMission>(EventSystemEx::EventHandler::Static<&MissionModel::EsNextMission>());
  EventSystemEx::UnRegister<EGameEvent::JumpMission>(EventSystemEx::PayloadHandler::Static<&MissionModel::EsJumpMission>());
  if (_instance == this) _instance = nullptr;
}

int32_t MissionModel::StageNumberOf(int32_t missionId) {
  if (missionId <= MaxMission) return missionId;
  // Mission 100 gives 100 % 45 = 10, so stage 10. Multiples of 45 leave 0, which is no stage, and
  // stand for stage 45.
  const int32_t rest = missionId % MaxMission;
  return rest == 0 ? MaxMission : rest;
}

void MissionModel::SetCurMissionId(int32_t value) {
  if (value == _curPlayStageLevel) return;
  _curPlayStageLevel = value;
  const int32_t stage = StageNumberOf(value);
  // Ids of 0 and below leave the last real stage number in place.
  if (value > 0) tempMissionId = stage;
  _curStageSo = AssetSoMgr::GetStage(stage);
  _missionData = &DtMission::GetZombieHp(stage);
  // A missing stage was logged by the asset loader; the weapon type stays as it was.
  if (_curStageSo) _curWeaponType = _curStageSo->eWeaponType;
}

EGameModeType MissionModel::CurEGameModeType() { return Stage().eGameModeType; }
ESceneTag MissionModel::SceneTag() { return Stage().sceneTag; }
const ::GameEnvironmentInfo& MissionModel::GameEnvironmentInfo() { return Stage().GameEnvironmentInfo; }
const StagePlayerTfInfo& MissionModel::PlayerTfInfo() { return Stage().StagePlayerTfInfo; }
engine::Vec3 MissionModel::PlayerBirthPos() { return Stage().StagePlayerTfInfo.PlayerBirthPos; }
// Depends on the current weapon type, so the answer can change with the mission even when the
// player equips nothing new.
int32_t MissionModel::WeaponId() { return WeaponModel::CurEquipId(_curWeaponType); }

std::string MissionModel::Title() { return "Mission: " + std::to_string(_curPlayStageLevel); }
std::string MissionModel::Title2() { return _missionData ? _missionData->title : std::string(); }
std::string MissionModel::Contents() { return _missionData ? _missionData->des : std::string(); }

void MissionModel::StartBattle() {
  DottingMsg::Params params;
  params["MissionId"] = std::to_string(_curPlayStageLevel);
  DottingMsg::Dotting(EDottingType::battleEnter, params);
  // The list doubles as the record of first starts: a mission already in it returns here, so it is
  // neither added twice nor tracked as FirstEnter again.
  for (int32_t id : Pd.unlockMission)
    if (id == _curPlayStageLevel) return;
  Pd.unlockMission.push_back(_curPlayStageLevel);
  DottingMsg::Dotting(EDottingType::FirstEnter, params);
  Save();
}

// If the furthest is 7, winning 7 saves 8 and moves to 8; winning 3 again leaves 7 saved and moves
// to 4. The comparison must come before SetCurMissionId, which changes the number compared.
void MissionModel::EsNextMission() {
  if (_curPlayStageLevel == Pd.curMissionId) {
    Pd.curMissionId += 1;
    Save();
  }
  SetCurMissionId(_curPlayStageLevel + 1);
}

void MissionModel::EsJumpMission(const EventInt& target) {
  SetCurMissionId(target.Value);
  Pd.curMissionId = _curPlayStageLevel;
  Save();
  // The jump stands in for the missions it skips: the guns they hand out become the player's,
  // or a later stage would send the player into battle with a weapon it does not have (the
  // target mission's own gun still comes with its announcement).
  for (int32_t m = 1; m < target.Value && m <= MaxMission; ++m)
    if (const DtGunData* gun = DtGuns::CheckMissionGive(m); gun && !WeaponModel::CheckWeapon(gun->id)) WeaponModel::AddWeapon(gun->id);
}

std::string MissionModel::PdInfo() {
  std::string& sb = InfoBuilder;
  sb.clear();
  sb += "当前关卡：" + std::to_string(Pd.curMissionId) + "\n";
  sb += "--------- 解锁关卡数量：" + std::to_string(Pd.unlockMission.size()) + " --------- \n";
  // Ten ids to a line, separated by tabs.
  for (size_t i = 0; i < Pd.unlockMission.size(); ++i) sb += std::to_string(Pd.unlockMission[i]) + ((i + 1) % 10 == 0 ? "\n" : "\t");
  return sb;
}

// Without a model nothing is written; the change stays in Pd only.
void MissionModel::Save() {
  if (_instance) _instance->DirectSaveData(Pd);
}
