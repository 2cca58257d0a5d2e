/*
 * Runs the flash and the lifetime of a blast from one timer, restarted on each use so a pooled
 * object begins afresh.
 */
#include "game/pool/FxExplosion.h"

#include "engine/app/Time.h"
#include "engine/render/PointLight.h"
#include "engine/scene/Node.h"

void FxExplosion::PrefabAwake() {
  PrefabFxBase::PrefabAwake();
  // A light already assigned is kept; otherwise the first one found among the children is used.
  if (!lightFlash) lightFlash = node().getComponentInChildren<engine::PointLight>();
  if (lightFlash) lightFlash->setEnabled(false);
}

void FxExplosion::PrefabEnable() {
  PrefabFxBase::PrefabEnable();
  _elapsed = 0.f;
  if (lightFlash) lightFlash->setEnabled(true);
}

void FxExplosion::PrefabDisable() {
  // Covers an early return, before the flash has timed out.
  if (lightFlash) lightFlash->setEnabled(false);
}

void FxExplosion::PrefabUpdate() {
  _elapsed += engine::Time::deltaTime();
  if (lightFlash && lightFlash->enabled() && _elapsed >= lightDuration) lightFlash->setEnabled(false);
  if (_elapsed >= destroyTime) PrefabDestroy();
}
