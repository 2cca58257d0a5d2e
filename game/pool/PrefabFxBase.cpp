/*
 * Gathers the particle systems once on waking and reuses that list at each use.
 */
#include "game/pool/PrefabFxBase.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

void PrefabFxBase::PrefabAwake() {
  Particles.clear();
  node().getComponentsInChildren<engine::ParticleSystem>(Particles);
  for (auto* p : Particles) p->stop(true);
}

void PrefabFxBase::PrefabEnable() {
  for (auto* p : Particles) {
    // Particles left from the previous use are dropped before playing again.
    p->clear();
    p->play();
  }
}

bool PrefabFxBase::AllStopped() const {
  for (auto* p : Particles)
    if (p->isPlaying()) return false;
  return true;
}
