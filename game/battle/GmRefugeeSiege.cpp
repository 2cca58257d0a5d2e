/*
 * Counts refugees into the exits and wins when none is still expected; the other endings come from
 * the base class. The count is taken from the stage definition before loading and drops by one per
 * arrival event. RefugeeLookAt is static so that the other refugee mode can use it.
 */
#include "game/battle/GmRefugeeSiege.h"

#include "game/battle/IBattleStage.h"
#include "game/stage/StageEvents.h"

void GmRefugeeSiege::PrefabEvent() {
  GameModeBase::PrefabEvent();
  AddEventEx<EGameEvent::RefugeeEnterSafeHouse, &GmRefugeeSiege::EsRefugeeEnterSafeHouse>(this);
}

void GmRefugeeSiege::OnStageStart() {
  // Every refugee the stage places is still expected at an exit.
  _unEnterExitCount = _curStageSo ? static_cast<int32_t>(_curStageSo->Refugees.size()) : 0;
}

void GmRefugeeSiege::EsRefugeeEnterSafeHouse(IEventData&) {
  --_unEnterExitCount;
  // With 3 refugees the third arrival brings the count to 0 and wins. Later arrivals go below 0
  // and call again, which the base ignores.
  if (_unEnterExitCount <= 0) GameStopController(EBattleEndType::WinRefugeHouse, nullptr);
}

void GmRefugeeSiege::GetLookAtTf() { RefugeeLookAt(); }

void GmRefugeeSiege::RefugeeLookAt() {
  IBattleStage& stage = IBattleStage::Current();
  if (BattleWin) {
    IAttack* r = stage.CurRefugee();
    GameOverCameraInfo.SetInfo(ELookAtType::LiveRefugee, r ? stage.LookTf(r, true) : nullptr);
    return;
  }
  IAttack* attacker = stage.RefugeeAttacker();
  // A loss shows the zombie responsible if there is one; any other attacker, or none, falls
  // through to the dead refugee.
  if (attacker && stage.IsZombie(attacker)) {
    GameOverCameraInfo.SetInfo(ELookAtType::LiveZombie, stage.LookTf(attacker, false));
    stage.WinGrowl(attacker);
    return;
  }
  IAttack* dead = stage.CurDeathRefugee();
  GameOverCameraInfo.SetInfo(ELookAtType::DeathRefugee, dead ? stage.LookTf(dead, false) : nullptr);
}
