/*
 * Runs an explosion in two stages. Explosion plays the sound, places the ground effect and asks
 * the pool for the fragment set; when that set arrives, its callback empties the hit lists and
 * queues Blast. Blast gathers what the sphere overlap finds into those lists, pushes the
 * fragments, deals the damage and at the end gives the barrel up through PrefabDestroy. Other
 * stage items are hit with their distance, which an explosive turns into its own delay.
 */
#include "game/stage/ExplosionBarrel.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraEvents.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PoolItemMsg.h"
#include "game/stage/GameSceneMsg.h"

void ExplosionBarrel::PrefabAwake() {
  ExplosiveBase::PrefabAwake();
  // Room for everything one blast can reach (as many as the overlap query returns).
  _hitSceneObjs.reserve(std::size(_colliders));
  _hitCharacters.reserve(std::size(_colliders));
}

void ExplosionBarrel::Explosion() {
  if (BattleContext::IsBattling()) EventSystemEx::Send<EGameEvent::ExplosiveShake>();
  PoolAudioMsg::PlaySound2d("pks_Explosion");
  const engine::Vec3 at = node().position();
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::current()) {
    engine::RaycastHit hit;
    engine::QueryFilter f;
    f.ignoreRoot = &node();
    // The start is raised by 0.02 so that a barrel standing exactly on the ground does not begin
    // its ray on the surface itself.
    if (physics->raycast(at + engine::Vec3(0, 0.02f, 0), engine::Vec3(0, -1, 0), 50.f, hit, f)) {
      const engine::Vec3 p = hit.point, n = hit.normal;
      PoolFxMsg::Spawn("pkFx_BarrelExplosion", GameFsm::SceneTf(), nullptr, nullptr, [p, n](PrefabObject* fx) {
        fx->node().setPosition(p);
        // The up vector must not be parallel to the look direction. On flat ground n is (0, 1, 0),
        // the same as the usual up, so Z takes over once |n.y| passes 0.99.
        fx->node().setRotation(engine::lookRotation(n, std::abs(n.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0)));
      });
    }
  }
  // The callback gets copies, so the fragments appear where the barrel stood when it exploded,
  // whenever the pool delivers them.
  const engine::Quat rot = node().rotation();
  GamePrefabObject* self = CurGamePrefab;
  PoolItemMsg::GetObj("pkObj_ExplosiveBarrelFragment", GameFsm::SceneTf(), nullptr, nullptr, [this, self, at, rot](PrefabObject* set) {
    // Listed here so that GameSceneMsg::EsBattleClear returns the fragments together with the
    // stage's items.
    GameSceneMsg::AllStagePrefabObjects.push_back(set);
    set->node().setPosition(at);
    set->node().setRotation(rot);
    // Blast only appends to these lists, so hits from an earlier explosion of this pooled object
    // must go first.
    _hitCharacters.clear();
    _hitSceneObjs.clear();
    MainTaskProcessor::AppendOneAction(
        [this, self] {
          // The barrel may be returned or reused during the wait; a different CurGamePrefab means
          // another life, which must not blow up.
          if (IsActive && CurGamePrefab == self) Blast();
        },
        0.1f);
  });
  AlarmAttractZombie(DtItemData ? DtItemData->wRadius : 0.f);
}

void ExplosionBarrel::Blast() {
  const engine::Vec3 at = node().position();
  // Without item data the radius is 0, and since the tests below are strict, nothing is hurt.
  const float radius = DtItemData ? DtItemData->eRadius : 0.f;
  const int atn = DtItemData ? DtItemData->eAtn : 0;
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::current()) {
    engine::QueryFilter f;
    f.layerMask = GameLayer::ExplosiveHit;
    const int n = physics->overlapSphere(at, radius, _colliders, 100, f);
    for (int i = 0; i < n; ++i) {
      engine::Node& hitNode = _colliders[i]->node();
      if (engine::RigidBody* body = _colliders[i]->attachedRigidBody(); body && hitNode.tag() == "FragmentObj")
        body->addExplosionForce((DtItemData ? DtItemData->eForce : 0.f) * 50.f, at, radius, 3.f);
      if (hitNode.tag() == "Character") {
        auto* c = hitNode.getComponentInParent<CharacterBase>();
        // A character with several colliders turns up several times in the overlap; the search
        // keeps it to one hit.
        if (c && std::find(_hitCharacters.begin(), _hitCharacters.end(), c) == _hitCharacters.end()) _hitCharacters.push_back(c);
      } else if (hitNode.tag() == "SceneObj") {
        auto* item = hitNode.getComponentInParent<StageItemObjBase>();
        if (item && item != this && std::find(_hitSceneObjs.begin(), _hitSceneObjs.end(), item) == _hitSceneObjs.end())
          _hitSceneObjs.push_back(item);
      }
    }
  }
  // The overlap counts colliders, but damage goes by node position: with radius 5, a character
  // whose arm is at 4.8 and whose node is at 5.2 takes nothing.
  for (CharacterBase* c : _hitCharacters)
    if (glm::length(c->node().position() - at) < radius) c->UnderAttack(this, EHitBodyPartType::Body, atn);
  for (StageItemObjBase* item : _hitSceneObjs) {
    const float d = glm::length(item->node().position() - at);
    if (d < radius) item->UnderAttack(atn, d);
  }
  PrefabDestroy();
}
