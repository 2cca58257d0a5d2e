// ExitDoor: a safe-house door. When it is put into use it reports the ground point below it
// as an exit (SyncExitDoorPos); while the game is in Battling, a zombie entering its trigger
// volume is reported with ZombieEnterSafeHouse and a refugee with RefugeeEnterSafeHouse.
#pragma once
#include "game/stage/StageItemObjBase.h"

class ExitDoor : public StageItemObjBase {
 public:
  const char* typeName() const override { return "ExitDoor"; }
  static inline const engine::Vec3 OffsetUp{0.f, 1.5f, 0.f};
  // What the trigger does with a collider that entered it.
  void OnEnter(engine::Collider& other);

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
};
