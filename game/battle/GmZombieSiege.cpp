/*
 * Loses the battle when a zombie enters an exit and remembers which one, so that the end view can
 * turn to it and make it growl. The remaining endings are inherited from the base class.
 */
#include "game/battle/GmZombieSiege.h"

#include "game/battle/IBattleStage.h"
#include "game/stage/StageEvents.h"

void GmZombieSiege::PrefabEvent() {
  GameModeBase::PrefabEvent();
  AddEventEx<EGameEvent::ZombieEnterSafeHouse, &GmZombieSiege::EsZombieEnterSafeHouse>(this);
}

void GmZombieSiege::EsZombieEnterSafeHouse(IEventData& data) {
  if (_stopped) return;  // the battle is decided: the view keeps the zombie that decided it
  if (IAttack* zombie = IBattleStage::Current().AsZombie(data)) _enterZombie = zombie;
  GameStopController(EBattleEndType::FailedZombieHouse, nullptr);
}

void GmZombieSiege::GetLookAtTf() {
  // _stopBattleTf holds the last zombie killed here; an exit loss passes null for it, hence the
  // separate _enterZombie.
  if (BattleWin) {
    SetLook(_stopBattleTf, false, ELookAtType::DeathZombie);
    return;
  }
  SetLook(_enterZombie, false, ELookAtType::LiveZombie);
  if (_enterZombie) IBattleStage::Current().WinGrowl(_enterZombie);
}
