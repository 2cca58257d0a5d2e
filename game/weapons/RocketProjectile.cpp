/*
 * Flies a pooled rocket from launch to explosion and deals its damage. PrefabEnable makes the
 * object ready for reuse and Init must follow for each launch, as it sets the damage, radius and
 * velocity and clears the collision flag. The flight then ends in one of two ways: a contact leads
 * through Explosion and Blast, or the timer started by Init leads to AirBurst, which hurts nobody.
 * _hasCollided lets only the first of them through, and both finish in Death.
 */
#include "game/weapons/RocketProjectile.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraEvents.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/core/MainTaskProcessor.h"
#include "game/core/QmTools.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/stage/StageItemObjBase.h"
#include "game/weapons/WeaponControllerBase.h"

namespace {
constexpr const char* kBlastFx = "pkFX_Explosion_Large_Dark_01";

// One character or stage item may own several colliders inside the blast; this check keeps it to
// one entry, and so to one share of blast damage.
template <typename T> bool Holds(const std::vector<std::pair<T*, float>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const auto& e) { return e.first == item; });
}
}  // namespace

void RocketProjectile::PrefabAwake() {
  PrefabObject::PrefabAwake();
  _rigidbody = node().getComponent<engine::RigidBody>();
  _boxCollider = node().getComponent<engine::BoxCollider>();
  _trail = node().getComponentInChildren<engine::TrailRenderer>();
  // A blast query returns at most kMaxColliders hits and each adds at most one entry, so the lists
  // never have to grow in battle.
  _hitCharacters.reserve(kMaxColliders);
  _hitSceneObjs.reserve(kMaxColliders);
  if (_boxCollider) _boxCollider->reserveIgnored(kMaxColliders);
  if (_boxCollider) _boxCollider->setOnCollisionEnter([this](const engine::Contact& c) { OnContact(c); });
}

void RocketProjectile::PrefabEnable() {
  PrefabObject::PrefabEnable();
  _isActive = true;
  // Undoes the trigger mode that the last explosion left behind; without it the reused rocket
  // would make no solid contact.
  if (_boxCollider) _boxCollider->setTrigger(false);
  if (_trail) {
    _trail->clear();
    _trail->setEmitting(true);
  }
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::current())
    _stepListener = world->addStepListener([this](float) { OnPhysicsStep(); });
}

void RocketProjectile::PrefabDisable() {
  _isActive = false;
  // The world may be gone already at teardown; the one still current is the one listened to.
  if (_stepListener)
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::current()) world->removeStepListener(_stepListener);
  _stepListener = 0;
  if (_trail) {
    _trail->clear();
    _trail->setEmitting(false);
  }
  PrefabObject::PrefabDisable();
}

void RocketProjectile::Init(IAttack* user, const engine::Vec3& velocity, int32_t damage, float radius) {
  _user = user;
  _curDamage = damage;
  _radius = radius;
  if (_rigidbody) {
    _rigidbody->setVelocity(velocity);
    _rigidbody->setAngularVelocity(engine::Vec3(0.f));
  }
  _hasCollided = false;
  _curCharacter = nullptr;
  // Taken before the flight starts, since PrefabUpdate measures from here when to show the model.
  _launchPos = node().position();
  ShowModel(false);
  LeaveLaunchPlace();
  if (engine::Log::level() >= engine::LogLevel::Debug) {
    // Where it goes from and where the zombies stand: what a scripted run is aimed by.
    const engine::Vec3 p = node().position(), f = node().forward();
    engine::Log::debug("Weapon", "rocket launched from (", p.x, ", ", p.y, ", ", p.z, ") along (", f.x, ", ", f.y, ", ", f.z,
                       "); zombies at", WeaponControllerBase::ZombiesForLog());
  }
  // Nothing cancels the delayed action when the rocket explodes early, so it carries its launch
  // number. If launch 7 hits a wall and the same object flies again as launch 8, the timer of 7
  // finds a different number and does nothing.
  const uint64_t launch = ++_launchCounter;
  _launch = launch;
  MainTaskProcessor::AppendOneAction([this, launch] { AirBurst(launch); }, explodeAfter);
}

void RocketProjectile::LeaveLaunchPlace() {
  if (!_boxCollider) return;
  // The ignored colliders of the previous launch must go first, or the rocket would still fly
  // through them.
  _boxCollider->clearIgnoredCollisions();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
  if (!physics || !_boxCollider->inWorld()) return;
  // The scope may sit inside a coarse collider of the post (a water tower's tank box): like a
  // round, the rocket passes out of whatever it starts in instead of exploding in the face.
  engine::QueryFilter f;
  f.ignoreRoot = &node();
  // Half the box's diagonal, so that a sphere around its centre reaches the corners: a box of 0.2
  // by 0.2 by 1 gives about 0.52.
  const float reach = glm::length(_boxCollider->size()) * 0.5f;
  const int n = physics->overlapSphere(node().position(), reach, _colliders, kMaxColliders, f);
  for (int i = 0; i < n; ++i) _boxCollider->ignoreCollisionWith(*_colliders[i]);
}

void RocketProjectile::ShowModel(bool on) {
  _shown = on;
  // Only the children are switched. The rocket's own node stays active, and with it the body and
  // collider that carry the flight.
  for (size_t i = 0; i < node().childCount(); ++i) node().child(i)->setActive(on);
}

void RocketProjectile::PrefabUpdate() {
  // The distance is a straight line from the launch point, and once the model is shown _shown
  // skips the measurement.
  if (!_shown && glm::distance(node().position(), _launchPos) >= ShowAfter) ShowModel(true);
}

void RocketProjectile::OnPhysicsStep() {
  if (!_isActive || !_rigidbody) return;
  const engine::Vec3 v = _rigidbody->velocity();
  // Below a speed of 0.00001 there is no usable direction to face, so the last rotation stays.
  if (glm::dot(v, v) < 1e-10f) return;
  _rigidbody->setRotation(engine::lookRotation(v));
}

void RocketProjectile::OnContact(const engine::Contact& contact) {
  if (!_isActive || _hasCollided) return;
  // A contact without a collider still explodes, but then there is no direct hit to score.
  Explosion(contact.other ? &contact.other->node() : nullptr);
}

void RocketProjectile::SpawnBlastFx() const {
  // Copied by value so that the callback needs nothing from the rocket, which is given up in Death
  // shortly after.
  const engine::Vec3 pos = node().position();
  const engine::Quat rot = node().rotation();
  PoolFxMsg::Spawn(kBlastFx, nullptr, nullptr, nullptr, [pos, rot](PrefabObject* fx) {
    fx->node().setPosition(pos);
    fx->node().setRotation(rot);
  });
}

void RocketProjectile::SpawnScorch() const {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
  if (!physics) return;
  // The ground just below the blast: the street, a floor, a roof (not characters or items).
  engine::QueryFilter f;
  f.layerMask = GameLayer::Bit(EGameLayer::SceneNear) | GameLayer::Bit(EGameLayer::SceneFar);
  engine::RaycastHit hit;
  // The ray starts 0.3 above the rocket so that it does not begin in or under the surface just
  // hit. The same 0.3 is added to its length, which leaves ScorchReach below the rocket.
  if (!physics->raycast(node().position() + engine::Vec3(0.f, 0.3f, 0.f), engine::Vec3(0.f, -1.f, 0.f), ScorchReach + 0.3f, hit, f)) return;
  // A normal with y = 0.7 belongs to a slope of about 45 degrees; walls and steeper roofs get no
  // scorch.
  if (hit.normal.y < 0.7f) return;  // only on ground that is more or less flat
  // The forward direction is the x axis crossed with the normal, which on level ground gives +z.
  // The slope test above rules out a normal along x, where the cross product would be zero and
  // could not be normalised.
  const engine::Vec3 p = hit.point, n = hit.normal;
  PoolFxMsg::Spawn("pkFx_RocketScorch", nullptr, nullptr, nullptr, [p, n](PrefabObject* fx) {
    fx->node().setPosition(p);
    // The scorch lies in the ground: its up along the normal.
    fx->node().setRotation(engine::lookRotation(glm::normalize(glm::cross(engine::Vec3(1.f, 0.f, 0.f), n)), n));
  });
}

void RocketProjectile::Explosion(engine::Node* touched) {
  if (_hasCollided) return;
  _hitCharacters.clear();
  _hitSceneObjs.clear();
  // Set before any damage is dealt, so that a contact reported during the blast cannot start a
  // second one.
  _hasCollided = true;
  // No further solid contacts: the rocket explodes once.
  if (_boxCollider) _boxCollider->setTrigger(true);
  SpawnBlastFx();
  SpawnScorch();
  // Effects and damage all use the node's position, so they have to come before Death gives the
  // object up.
  Blast(touched);
  if (engine::Log::level() >= engine::LogLevel::Debug) {
    const engine::Vec3 p = node().position();
    engine::Log::debug("Weapon", "rocket exploded at (", p.x, ", ", p.y, ", ", p.z, ") on ",
                       touched ? touched->name() : std::string("nothing"), " (", touched ? touched->tag() : std::string(),
                       "): ", _hitCharacters.size(), " characters and ", _hitSceneObjs.size(), " stage items inside ", _radius);
  }
  EventSystemEx::Send<EGameEvent::ExplosiveShake>();
  Death();
}

void RocketProjectile::Blast(engine::Node* touched) {
  _hitCharacters.clear();
  _hitSceneObjs.clear();
  if (touched && touched->tag() == "Character") {
    CharacterNpc* npc = touched->getComponentInParent<CharacterNpc>();
    if (npc && npc != _curCharacter) {
      // The character struck directly takes the full damage here. It is not entered in
      // _hitCharacters, so the sphere below can add its distance damage on top.
      _curCharacter = npc;
      npc->UnderAttack(_user, EHitBodyPartType::Body, _curDamage);
    }
  }
  const engine::Vec3 at = node().position();
  engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
  // Without a physics world the count is zero and only the direct hit remains.
  const int n = physics ? physics->overlapSphere(at, _radius, _colliders, kMaxColliders, engine::QueryFilter{GameLayer::ExplosiveHit}) : 0;
  for (int i = 0; i < n; ++i) {
    engine::Node& hit = _colliders[i]->node();
    const std::string& tag = hit.tag();
    if (tag == "FragmentObj") {
      // Fragments are only pushed and take no damage; one without a rigid body is passed over.
      if (engine::RigidBody* body = _colliders[i]->attachedRigidBody()) body->addExplosionForce(FragmentForce, at, _radius, 3.f);
    } else if (tag == "Character") {
      CharacterNpc* npc = hit.getComponentInParent<CharacterNpc>();
      if (!npc || Holds(_hitCharacters, npc)) continue;
      // Measured to the character's own node, not to the collider found. With a radius of 5, an
      // arm can lie inside while the node is 5.2 away, and that character takes nothing. Damage
      // waits until the list is complete, so its effects cannot disturb the search.
      _hitCharacters.emplace_back(npc, glm::distance(at, npc->node().position()));
    } else if (tag == "SceneObj") {
      StageItemObjBase* item = hit.getComponentInParent<StageItemObjBase>();
      if (!item || Holds(_hitSceneObjs, item)) continue;
      _hitSceneObjs.emplace_back(item, glm::distance(item->node().position(), at));
    }
  }
  // Strictly inside the radius: a character exactly at it, or beyond, takes nothing.
  for (const auto& [npc, distance] : _hitCharacters) {
    const int damage = QmTools::GetDistanceDamage(_curDamage, distance, _radius);
    if (damage > 0) npc->UnderAttack(_user, EHitBodyPartType::Body, damage);
  }
  // Stage items receive the full damage together with the distance, and any reduction is left to
  // them.
  for (const auto& [item, distance] : _hitSceneObjs) item->UnderAttack(_curDamage, distance);
}

void RocketProjectile::AirBurst(uint64_t launch) {
  // Only the launch that asked: a rocket that exploded went back and may be flying again.
  if (!IsActive || _launch != launch || _hasCollided) return;
  // Claims the flight as Explosion does, but there is no Blast, scorch or camera shake, only the
  // effect and the sound.
  _hasCollided = true;
  engine::Log::debug("Weapon", "rocket burst in the air");
  SpawnBlastFx();
  Death();
}

void RocketProjectile::Death() {
  PoolAudioMsg::PlaySound2d("pks_Explosion");
  // Comes last, since after this the object may be taken for another launch.
  PrefabDestroy();
}
