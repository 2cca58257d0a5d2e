// GmRefugeeSiege: refugees make for the exits while zombies follow them; won when every
// zombie is dead or every refugee placed has reached an exit, lost when a refugee dies.
#pragma once
#include "game/battle/GameModeBase.h"

class GmRefugeeSiege : public GameModeBase {
 public:
  const char* typeName() const override { return "GmRefugeeSiege"; }
  void GetLookAtTf() override;
  // The end view of both refugee modes.
  static void RefugeeLookAt();
  static int32_t UnEnterExitCount() { return _unEnterExitCount; }

 protected:
  void PrefabEvent() override;
  void OnStageStart() override;

 private:
  void EsRefugeeEnterSafeHouse(IEventData& data);
  static inline int32_t _unEnterExitCount = 0;
};
