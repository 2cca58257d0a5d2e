/*
 * Hooks the clatter to the node's own collider, so a fragment without one stays silent, as does a
 * slow contact.
 */
#include "game/stage/ExplosionDebris.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "game/pool/PoolAudioMsg.h"

void ExplosionDebris::onCreate() {
  if (auto* c = node().getComponent<engine::Collider>())
    c->setOnCollisionEnter([](const engine::Contact& contact) {
      if (contact.relativeSpeed > 50.f) PoolAudioMsg::PlaySound2d("pks_ExplosionDebris");
    });
}
