/*
 * Ties a door to the event bus in two ways. Each time it is enabled, a downward ray finds the
 * ground and the hit point is sent out as an exit, which GameSceneMsg collects for its
 * nearest-exit search. Whatever enters a trigger collider goes through OnEnter, which sorts by
 * character type.
 */
#include "game/stage/ExitDoor.h"

#include <stdexcept>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/stage/StageEvents.h"

void ExitDoor::PrefabAwake() {
  StageItemObjBase::PrefabAwake();
  SceneObjType = ESceneObjType::ZombieExit;
  std::vector<engine::Collider*> colliders;
  node().getComponentsInChildren<engine::Collider>(colliders);
  for (engine::Collider* c : colliders)
    if (c->isTrigger()) c->setOnTriggerEnter([this](engine::Collider& other) { OnEnter(other); });
}

void ExitDoor::PrefabEnable() {
  StageItemObjBase::PrefabEnable();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
  if (!physics) return;
  engine::RaycastHit hit;
  engine::QueryFilter f;
  // Without this the ray could stop at the door's own colliders instead of the ground.
  f.ignoreRoot = &node();
  // The ray starts 1.5 above the node, so it reaches 48.5 below it; if it hits nothing, no exit is
  // reported.
  if (physics->raycast(node().position() + OffsetUp, engine::Vec3(0, -1, 0), 50.f, hit, f))
    EventSystemEx::Send<EGameEvent::SyncExitDoorPos>(EventVector3(hit.point), this);
}

void ExitDoor::OnEnter(engine::Collider& other) {
  if (!BattleContext::IsBattling()) return;
  // The collider may sit on a child node, so the character is looked for among its parents.
  auto* c = other.node().getComponentInParent<CharacterNpc>();
  if (!c) return;
  CheckCharacterType(c->CharacterType);
  if (IsZombieType(c->CharacterType))
    EventSystemEx::Send<EGameEvent::ZombieEnterSafeHouse>(*c, this);
  else if (c->CharacterType == ECharacterType::Refugee)
    EventSystemEx::Send<EGameEvent::RefugeeEnterSafeHouse>(*c, this);
}
