/*
 * Decides everything a round hits at the moment of firing, then lets the visible round fly on for
 * show. Init stores the shot's data and calls CheckHitTarget, which casts the ray, has ResolveHits
 * turn the raw hits into an ordered list of actions, and passes each to Apply. The hit buffers are
 * static and shared by all rounds, so the list holds only the latest shot. The round must be
 * placed and turned before Init, because the ray starts from its node.
 */
#include "game/weapons/SniperBullet.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/core/GameLayer.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/weapons/BulletHitFlag.h"
#include "game/weapons/SniperSceneObjHit.h"

namespace {

using A = SniperBullet::EHitAction;

// One row of the surface table. When stops is set, the walk ends after this hit, so nothing behind
// the surface is touched.
struct TagRule {
  std::string_view tag;
  A action;
  std::string_view fx;
  bool stops;
};

// The surface tags of stage colliders and what a round does on each.
constexpr TagRule kRules[] = {
    {"Character", A::Character, "", false},
    {"SceneObj", A::SceneObj, "", false},
    {"Concrete", A::Impact, "pkFxImpactConcrete", true},
    {"Metal", A::Impact, "pkFxImpactMetal", true},
    {"Dirt", A::Impact, "pkFxImpactDirt", true},
    {"Blood", A::BloodImpact, "pkFxImpactBlood", true},
    {"CharacterHead", A::Silent, "", true},
    {"CharacterBody", A::Silent, "", true},
    {"Tree", A::Silent, "", true},
    {"GasTank", A::GasTank, "", true},
    {"Target", A::Target, "", true},
};
// Tags missing from the table count as a hard surface, so a new stage tag blocks shots until it
// gets a row of its own.
constexpr TagRule kOther{"", A::Impact, "pkFX_HitNormal", true};

const TagRule& RuleOf(const std::string& tag) {
  for (const TagRule& r : kRules)
    if (r.tag == tag) return r;
  return kOther;
}

// The address serves only as an identity to compare, which is why it is untyped. Null means the
// object carries no hit zone or the zone has no character.
const void* CharacterOfZone(engine::Node* node) {
  auto* zone = node ? node->getComponent<TargetMeshCollider>() : nullptr;
  return zone ? zone->Character : nullptr;
}

}  // namespace

void SniperBullet::PrefabAwake() {
  PrefabObject::PrefabAwake();
  _trailRenderer = node().getComponentInChildren<engine::TrailRenderer>();
  LsResults.reserve(kMaxHits);
  _lsOutcome.reserve(kMaxHits);
}

void SniperBullet::PrefabEnable() {
  PrefabObject::PrefabEnable();
  // A pooled round keeps its old fields, so the lifetime is refilled and the speed zeroed here.
  // The round stands still until Init gives it a velocity.
  _life = destroyAfter;
  _velocity = engine::Vec3(0.f);
  if (_trailRenderer) {
    _trailRenderer->clear();
    _trailRenderer->setEmitting(true);
  }
}

void SniperBullet::PrefabDisable() {
  if (_trailRenderer) {
    _trailRenderer->clear();
    _trailRenderer->setEmitting(false);
  }
  PrefabObject::PrefabDisable();
}

void SniperBullet::PrefabUpdate() {
  const float dt = engine::Time::deltaTime();
  node().setPosition(node().position() + _velocity * dt);
  _life -= dt;
  // Comes last because the round may be back in its pool after this call.
  if (_life <= 0.f) PrefabDestroy();
}

void SniperBullet::Init(IAttack* attacker, float velocity, int32_t damage) {
  _user = attacker;
  _bulletMoveSpeed = velocity;
  _bulletBirthPos = node().position();
  _damage = damage;
  // The counter is shared by all rounds, so each firing gets its own number and a delayed impact
  // can tell this flight from a later one of the same object.
  _shot = ++_shotCounter;
  const engine::Vec3 forward = node().forward();
  _velocity = forward * velocity;
  node().setRotation(engine::lookRotation(_velocity));
  // Runs last because the ray and its actions read the birth position, speed, damage, shooter and
  // shot number set above.
  CheckHitTarget();
}

int SniperBullet::ResolveHits(engine::RaycastHit* hits, int count, const engine::Vec3& birthPos, float speed, CharacterOfFn characterOf,
                              std::vector<ShotHit>& out) {
  out.clear();
  // The walk below depends on nearest-first order: a wall may only hide what lies behind it, so
  // the ray's own order is not relied on.
  std::sort(hits, hits + count, [&birthPos](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return glm::distance(a.point, birthPos) < glm::distance(b.point, birthPos);
  });
  const void* curCharacter = nullptr;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& h = hits[i];
    const TagRule& rule = RuleOf(h.node ? h.node->tag() : std::string());
    ShotHit hit;
    hit.Action = rule.action;
    hit.Node = h.node;
    hit.Point = h.point;
    // A point 300 units away at speed 600 is reached after 0.5 seconds. A speed of zero gives no
    // delay instead of a division by zero.
    hit.Time = speed > 0.f ? glm::distance(birthPos, h.point) / speed : 0.f;
    hit.Fx = rule.fx;
    if (rule.action == A::Character) {
      // A character is hit once however many of its zones lie on the ray.
      const void* character = characterOf ? characterOf(h.node) : nullptr;
      // Hits are sorted, so the nearest zone counts: with zones of one character at 40 and 40.3,
      // only the first is kept. A zone without a character is dropped and does not stop the round.
      if (!character || character == curCharacter) continue;
      curCharacter = character;
    }
    out.push_back(hit);
    if (rule.stops) break;
  }
  return static_cast<int>(out.size());
}

void SniperBullet::CheckHitTarget() {
  LsResults.clear();
  engine::PhysicsWorld* world = engine::PhysicsWorld::current();
  _resultsCount = 0;
  if (world) {
    engine::QueryFilter filter;
    filter.layerMask = GameLayer::ShootHitTargetAll;
    _resultsCount =
        world->raycastAll(node().position(), node().forward(), engine::PhysicsWorld::kUnlimited, Results.data(), kMaxHits, filter);
  }
  // Only the filled part of the fixed buffer is copied. With no physics world the count is 0, so
  // the outcome is emptied too and no hits of an earlier shot are applied again.
  LsResults.assign(Results.begin(), Results.begin() + _resultsCount);
  ResolveHits(LsResults.data(), _resultsCount, _bulletBirthPos, _bulletMoveSpeed, &CharacterOfZone, _lsOutcome);
  if (engine::Log::level() >= engine::LogLevel::Debug)
    engine::Log::debug(
        "Weapon", "shot from (", node().position().x, ", ", node().position().y, ", ", node().position().z, ") along (", node().forward().x,
        ", ", node().forward().y, ", ", node().forward().z, "): ", _resultsCount, " hits, ", _lsOutcome.size(), " acted on, first ",
        _lsOutcome.empty() ? std::string("none")
                           : (_lsOutcome[0].Node ? _lsOutcome[0].Node->name() + " (" + _lsOutcome[0].Node->tag() + ")" : std::string("?")));
  // The list is static and walked by reference, so nothing called from Apply may fire another
  // round before this loop ends.
  for (const ShotHit& hit : _lsOutcome) Apply(hit);
}

void SniperBullet::Apply(const ShotHit& hit) {
  switch (hit.Action) {
    case A::Character:
      // The travel time is handed to the zone along with the damage instead of being waited for
      // here.
      if (auto* zone = hit.Node->getComponent<TargetMeshCollider>()) zone->Hit(_user, _damage, hit.Point, hit.Time);
      break;
    case A::SceneObj: HitSceneObj(hit.Node, _damage); break;
    case A::Impact: HitShowFx(hit.Point, hit.Fx, hit.Time); break;
    case A::BloodImpact: {
      HitShowFx(hit.Point, hit.Fx, hit.Time);
      engine::Node* at = hit.Node;
      // The blood sound follows the shot itself, not the round's arrival.
      MainTaskProcessor::AppendOneAction([at] { PoolAudioMsg::PlaySound3d("pksBlood", at); }, 0.1f);
      break;
    }
    // Nothing is scheduled, so the visible round flies on until its lifetime runs out.
    case A::Silent: break;
    case A::GasTank:
      if (auto* flag = hit.Node->getComponentInParent<BulletHitFlag>()) flag->Hit = true;
      break;
    case A::Target:
      if (auto* flag = hit.Node->getComponentInParent<BulletHitFlag>()) flag->Hit = true;
      // A target stops the walk, so this is the last hit applied. The round goes back to its pool
      // while Init is still running, so callers should not count on it flying afterwards.
      PrefabDestroy();
      break;
  }
}

void SniperBullet::HitSceneObj(engine::Node* tf, int32_t damage) {
  // Until a handler is set, stage items take no damage and the round still passes through them.
  if (SniperSceneObjHit::Handler) SniperSceneObjHit::Handler(tf, damage);
}

void SniperBullet::HitShowFx(const engine::Vec3& pos, std::string_view hitFx, float time) {
  // The effect keys are the surface rules' own texts, which live for the whole run.
  const std::string_view key = hitFx.empty() ? std::string_view("pkFX_HitNormal") : hitFx;
  const engine::Quat rot = engine::lookRotation(_bulletBirthPos);
  // With a lifetime of 3 seconds, a wall 900 units away at speed 200 is due after 4.5 seconds. The
  // effect and sound still play then, but the stored number keeps a round that has been fired
  // again in flight.
  const uint64_t shot = _shot;
  MainTaskProcessor::AppendOneAction(
      [this, key, pos, rot, shot] {
        PoolFxMsg::Spawn(key, nullptr, nullptr, nullptr, [pos, rot](PrefabObject* fx) {
          // The effect keeps its authored scale: a zero scale would hide its particles.
          engine::Node& n = fx->node();
          n.setPosition(pos);
          n.setRotation(rot);
        });
        PoolAudioMsg::PlaySound2d("pksWeapon_impact");
        // Only the round of this shot: it may have timed out and flown again since.
        if (IsActive && _shot == shot) PrefabDestroy();
      },
      time);
}
