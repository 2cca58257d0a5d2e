/*
 * Polls the particle systems and returns the object when none is playing.
 */
#include "game/pool/PrefabFxAuto.h"

#include "engine/app/Time.h"

void PrefabFxAuto::PrefabUpdate() {
  if (engine::Time::frameCount() % 15 != 0) return;
  if (AllStopped()) PrefabDestroy();
}
