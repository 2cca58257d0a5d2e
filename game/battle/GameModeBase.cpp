/*
 * Runs one battle from loading to settlement. InitModeData resets the per-battle state, hooks up
 * the character registry and loads the stage; kills, deaths and exits then lead to
 * GameStopController, which fixes the result once and hands over to the game state machine. The
 * later bus events GameFsmBattleEnd and GameBattleSettlement come back here to choose the view and
 * to settle. The state is static because the callbacks and settlements run without an object, so
 * whatever must not leak into the next battle has to be reset at the start.
 */
#include "game/battle/GameModeBase.h"

#include <stdexcept>
#include <string>

#include "game/ads/DottingMsg.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/IBattleStage.h"
#include "game/battle/MissionModel.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/ui/UiGameFailed.h"
#include "game/ui/UiGameWin.h"
#include "game/weapons/WeaponControllerBase.h"
#include "game/weapons/WeaponsEvents.h"

void GameModeBase::InitModeData(std::function<void()> modeCall) {
  // Kept in a static so that the nested load callbacks below, which capture nothing, can reach it.
  _stageFinish = std::move(modeCall);
  _curStageSo = StageForTests ? StageForTests : MissionModel::CurStageSo();
  _consumeBullet = 0;
  CurPrefabObject = CurGamePrefab;
  _stopBattleTf = nullptr;
  // Allows this battle to end; while it stays true from the previous one, GameStopController
  // ignores every call.
  _stopped = false;
  // The end-of-battle view reads where to turn from the mode.
  WeaponControllerBase::GameOverCamera = [] { return GameOverCameraInfo; };
  // The two battle ends the character registry decides.
  CharacterMsg::OnAllZombiesDead = [](CharacterNpc* last) { GameStopController(EBattleEndType::WinZombieAllDeath, last); };
  // The refugee who died is not passed on: the refugee modes fetch the attacker or the dead
  // refugee from the battle stage when the view is chosen.
  CharacterMsg::OnRefugeeDeath = [](CharacterNpc*) { GameStopController(EBattleEndType::FailedRefugeDeath, nullptr); };
  // Must follow the assignment of _curStageSo, from which a mode may take its start values, and
  // precede loading, so that no stage event meets the last battle's values.
  OnStageStart();
  // Loading is chained: characters first, stage objects once those are placed, and the caller's
  // callback last.
  IBattleStage::Current().LoadCharacters(CurPrefabObject, [] {
    IBattleStage::Current().LoadStageObjects([] {
      if (_stageFinish) _stageFinish();
    });
  });
}

// A mode that overrides this must call it as well, or its battles neither count shots, settle nor
// notice the player's death.
void GameModeBase::PrefabEvent() {
  AddEvent<EGameEvent::GameFsmBattleEnd, &GameModeBase::EsGetLookAtTf>(this);
  AddEvent<EGameEvent::GameBattleSettlement, &GameModeBase::EsGameSettlement>(this);
  AddEvent<EGameEvent::SyncConsumeBullet, &GameModeBase::EsConsumeBullet>(this);
  AddEventEx<EGameEvent::PlayerDeath, &GameModeBase::EsPlayerDeath>(this);
}

void GameModeBase::EsPlayerDeath(const EdAttacker& attacker) { GameStopController(EBattleEndType::FailedPlayerDeath, attacker.Value); }

void GameModeBase::GameStopController(EBattleEndType endType, IAttack* stopLook) {
  // A battle ends once: a later call (a refugee killed by the blast that killed the last
  // zombie, a zombie reaching an exit while the end is being taken) must not turn a decided
  // win into a loss or the other way round.
  if (_stopped) return;
  // Stored before the state machine is told, since the end view reads it through the mode's
  // GetLookAtTf.
  _stopBattleTf = stopLook;
  _battleEndType = endType;
  switch (endType) {
    case EBattleEndType::WinRefugeHouse:
    case EBattleEndType::WinZombieAllDeath: BattleWin = true; break;
    case EBattleEndType::FailedPlayerDeath:
    case EBattleEndType::FailedRefugeDeath:
    case EBattleEndType::FailedZombieHouse: BattleWin = false; break;
    default: throw std::out_of_range("endType");
  }
  // Set only after the switch, so a value that throws does not count as an end, and before
  // BattleEnd, so a call made while the state changes is already ignored.
  _stopped = true;
  BattleContext::BattleWin = BattleWin;
  GameFsm::BattleEnd();
}

// With 5 zombies placed, up to 5 shots give 3 stars, 6 to 10 give 2, and 11 or more give 1.
// Without a stage the count is 0, so a single shot already drops the result to 1 star.
int32_t GameModeBase::GetStarLevel() {
  const auto z = static_cast<int32_t>(_curStageSo ? _curStageSo->Zombies.size() : 0);
  const int32_t b = _consumeBullet;
  if (b <= z) return 3;
  if (b <= 2 * z) return 2;
  return 1;
}

// A null character still sets the type but clears the target, so no node from an earlier battle
// stays behind.
void GameModeBase::SetLook(IAttack* who, bool head, ELookAtType type) {
  GameOverCameraInfo.SetInfo(type, who ? IBattleStage::Current().LookTf(who, head) : nullptr);
}

void GameModeBase::EsGameSettlement() {
  if (BattleWin)
    GameWinSettlement();
  else
    GameFailedSettlement();
}

// Each kill is worth 20 and each headshot 10 on top: 5 kills, 2 of them headshots, give Mission
// 100 and HeadShot 20.
OrderedMap<EGameWinItemType, int32_t> GameModeBase::RewardOf(int32_t stars, int32_t kills, int32_t headKills) {
  OrderedMap<EGameWinItemType, int32_t> data;
  data[EGameWinItemType::StarLevel] = stars;
  data[EGameWinItemType::Mission] = kills * 20;
  data[EGameWinItemType::HeadShot] = headKills * 10;
  return data;
}

void GameModeBase::GameWinSettlement() {
  PoolAudioMsg::PlaySound2d("pks_RADIO_MALE_Oh_Yeah");
  _starLevel = GetStarLevel();
  IBattleStage& stage = IBattleStage::Current();
  // Read before NextMission is sent, because MissionModel answers that event by moving the current
  // mission on; the win page and the analytics need the mission just won.
  const int32_t missionId = MissionModel::CurMissionId();
  UiGameWin::OpenUi(
      std::make_shared<UcdGameWinData>(missionId, RewardOf(_starLevel, stage.KillZombieCount(), stage.HeadKillZombieCount())));
  AfDotting(missionId, _starLevel);
  EventSystemEx::Send<EGameEvent::NextMission>();
  EventSystemEx::Send<EGameEvent::SyncBattleData>(stage.DeathData());
}

// Sends neither NextMission nor SyncBattleData, so a loss leaves the current mission as it is and
// hands on no kill tally.
void GameModeBase::GameFailedSettlement() {
  DottingMsg::Params p;
  p["stageLevel"] = std::to_string(MissionModel::CurMissionId());
  DottingMsg::Dotting(EDottingType::battleFail, p);
  PoolAudioMsg::PlaySound2d("pks_RADIO_MALE_Oh_No");
  UiGameFailed::OpenUi("GAME OVER");
}

void GameModeBase::AfDotting(int32_t stageId, int32_t starCount) {
  DottingMsg::Params p;
  p["stageLevel"] = std::to_string(stageId);
  p["starCount"] = std::to_string(starCount);
  DottingMsg::Dotting(EDottingType::battleWin, p);
  // Milestone missions get a second event with the mission in its name: mission 10 sends
  // "PassLevel10" with only the star count.
  switch (stageId) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 10:
    case 15:
    case 20:
    case 30:
    case 50: {
      DottingMsg::Params one;
      one["starCount"] = std::to_string(starCount);
      DottingMsg::Dotting("PassLevel" + std::to_string(stageId), one);
      break;
    }
    default: break;
  }
}

void GameModeBase::ResetForTests() {
  BattleWin = false;
  GameOverCameraInfo = {};
  CurPrefabObject = nullptr;
  _starLevel = 0;
  _consumeBullet = 0;
  _curStageSo.reset();
  _stageFinish = nullptr;
  _battleEndType = EBattleEndType::WinZombieAllDeath;
  _stopBattleTf = nullptr;
  _stopped = false;
  StageForTests.reset();
}
