// StageItemAlarmBase: an alarm. Every hit (in any game state) draws the zombies within
// wRadius to it and, 0.1 s later, sounds it; the hit that destroys it returns it to its pool.
#pragma once
#include "game/stage/StageItemObjBase.h"

class StageItemAlarmBase : public StageItemObjBase {
 public:
  const char* typeName() const override { return "StageItemAlarmBase"; }
  void UnderAttack(int damage, float distance) override;

 protected:
  void PrefabAwake() override;
};
