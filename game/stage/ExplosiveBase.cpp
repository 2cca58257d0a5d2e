/*
 * Turns the loss of the last hit points into one delayed Explosion call, queued on
 * MainTaskProcessor.
 */
#include "game/stage/ExplosiveBase.h"

#include "game/characters/BattleContext.h"
#include "game/core/MainTaskProcessor.h"

void ExplosiveBase::PrefabAwake() {
  StageItemObjBase::PrefabAwake();
  SceneObjType = ESceneObjType::Explosive;
}

void ExplosiveBase::PrefabEnable() {
  StageItemObjBase::PrefabEnable();
  _isExplosion = false;
}

void ExplosiveBase::UnderAttack(int damage, float distance) {
  if (!BattleContext::IsBattling()) return;
  StageItemObjBase::UnderAttack(damage, distance);
  // Further hits during the delay stop here, so one life queues a single explosion; PrefabEnable
  // clears the flag for the next life.
  if (!IsDead || _isExplosion) return;
  _isExplosion = true;
  // With eDelay1 at 0.05, a blast at distance 4 gives a delay of 0.2 s.
  const float delay = (DtItemData ? DtItemData->eDelay1 : 0.f) * distance;
  GamePrefabObject* self = CurGamePrefab;
  MainTaskProcessor::AppendOneAction(
      [this, self] {
        // Still this barrel's life (not returned and reused meanwhile).
        if (IsActive && CurGamePrefab == self && _isExplosion) Explosion();
      },
      delay);
}
