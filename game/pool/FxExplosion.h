// FxExplosion: an explosion effect with a flash light (the rocket's blast). When put into use
// it plays its particles, switches the flash on, switches it off after lightDuration seconds
// and returns itself after destroyTime seconds (scaled time; the timers stop while parked).
#pragma once
#include "game/pool/PrefabFxBase.h"

namespace engine {
class PointLight;
}

class FxExplosion : public PrefabFxBase {
 public:
  const char* typeName() const override { return "FxExplosion"; }

  float destroyTime = 10.f;
  float lightDuration = 0.02f;
  engine::PointLight* lightFlash = nullptr;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void PrefabUpdate() override;

 private:
  float _elapsed = 0.f;
};
