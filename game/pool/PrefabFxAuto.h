// PrefabFxAuto: an effect that returns itself to its pool once all its particle systems have
// stopped. It looks every 15th frame (frame counts divisible by 15), so a finished effect
// lingers parked-ready for at most a quarter second. Looping effects never stop by themselves:
// their owner returns them.
#pragma once
#include "game/pool/PrefabFxBase.h"

class PrefabFxAuto : public PrefabFxBase {
 public:
  const char* typeName() const override { return "PrefabFxAuto"; }

 protected:
  void PrefabUpdate() override;
};
