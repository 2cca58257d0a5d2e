/*
 * Carries a bullet's hit from a body zone to its character: Hit queues one delayed action that
 * shows blood and, if the owner is then active and alive, passes on the zone's damage.
 */
#include "game/characters/TargetMeshCollider.h"

#include <memory>

#include "engine/scene/Node.h"
#include "game/characters/CharacterNpc.h"
#include "game/core/GameLayer.h"
#include "game/core/MainTaskProcessor.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolAudioMsg.h"
#include "game/pool/PoolFxMsg.h"
#include "game/pool/PrefabObject.h"

void TargetMeshCollider::onCreate() {
  node().setTag("Character");
  node().setLayer(static_cast<int>(EGameLayer::CharacterDamage));
}

void TargetMeshCollider::MakeRoomForHits(engine::Node& zone) {
  constexpr size_t kHits = 24;
  // Two children per hit, one blood and one sound: a zone with 3 children gets room for 51.
  zone.reserveChildren(zone.children().size() + 2 * kHits);
}

// hitPos is copied into the action, but attacker stays a raw pointer and must outlive the delay.
void TargetMeshCollider::Hit(IAttack* attacker, int damage, const engine::Vec3& hitPos, float time) {
  // The zone lives as long as its character's template; the character may be back in its pool
  // by then, which its own death flag and in-use state tell.
  MainTaskProcessor::AppendOneAction(
      [this, attacker, damage, hitPos] {
        ShowBloodFx(hitPos);
        if (Character && Character->IsActive && !Character->IsDead)
          Character->UnderAttack(attacker, colliderType, ZoneDamage(colliderType, damage));
      },
      time);
}

void TargetMeshCollider::ShowBloodFx(const engine::Vec3& pos) {
  const char* key = colliderType == EHitBodyPartType::Head ? "pkFX_Explosion_Body_Bloody_Head" : "pkFxImpactBlood";
  PoolFxMsg::Spawn(key, &node(), nullptr, nullptr, [pos](PrefabObject* fx) {
    fx->node().setLocalScale(engine::Vec3(0.f));
    fx->node().setPosition(pos);
  });
  engine::Node* at = &node();
  // Queued from within the delayed hit, so a bullet that takes 0.2 s is heard at about 0.3 s.
  MainTaskProcessor::AppendOneAction([at] { PoolAudioMsg::PlaySound3d("pksBlood", at); }, 0.1f);
}
