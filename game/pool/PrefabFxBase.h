// PrefabFxBase: the base of pooled effects. Created: collects every particle system of the
// object and its children and stops them; enabled: plays them all from the start.
#pragma once
#include <vector>

#include "game/pool/PrefabObject.h"

namespace engine {
class ParticleSystem;
}

class PrefabFxBase : public PrefabObject {
 public:
  const char* typeName() const override { return "PrefabFxBase"; }

  std::vector<engine::ParticleSystem*> Particles;

  // True when no particle system is emitting or has live particles (none at all counts).
  bool AllStopped() const;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
};
