#include "game/stage/StageItemAlarmBase.h"

#include "engine/scene/Node.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolAudioMsg.h"

void StageItemAlarmBase::PrefabAwake() {
  StageItemObjBase::PrefabAwake();
  SceneObjType = ESceneObjType::Alarm;
}

void StageItemAlarmBase::UnderAttack(int damage, float distance) {
  StageItemObjBase::UnderAttack(damage, distance);
  AlarmAttractZombie(DtItemData ? DtItemData->wRadius : 0.f);
  // The table row's key, which lives as long as the tables (no copy per hit).
  const std::string* sound = DtItemData ? &DtItemData->sPrefab : nullptr;
  // A positioned sound where the alarm stands (its node may be back in the pool by then).
  const engine::Vec3 at = node().position();
  MainTaskProcessor::AppendOneAction(
      [sound, at] {
        if (!sound || sound->empty()) return;
        PoolAudioMsg::PlaySound3d(*sound, nullptr, nullptr, false, [at](PrefabObject* s) { s->node().setPosition(at); });
      },
      0.1f);
  if (IsDead) PrefabDestroy();
}
