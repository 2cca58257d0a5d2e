// TargetMeshCollider: one hit zone of a character, on the node of the collider that follows
// a body part. A bullet tells the zone it was hit; the zone shows blood and hands its owner
// the damage `time` seconds later (the bullet's travel time, on scaled game time), doubled
// on the head. The owner's death is read when the delayed step runs: a zone hit after death
// only bleeds. Its node is tagged "Character" on layer CharacterDamage (17), which bullets test.
//
// Template type "TargetMeshCollider": {"type": "TargetMeshCollider", "colliderType": "Head"}
#pragma once
#include "engine/app/Math.h"
#include "engine/scene/Component.h"
#include "game/characters/EHitBodyPartType.h"

class CharacterNpc;
class IAttack;

class TargetMeshCollider : public engine::Component {
 public:
  TargetMeshCollider() = default;
  explicit TargetMeshCollider(EHitBodyPartType type) : colliderType(type) {}
  const char* typeName() const override { return "TargetMeshCollider"; }

  EHitBodyPartType colliderType = EHitBodyPartType::Body;
  EHitBodyPartType ColliderType() const { return colliderType; }
  CharacterNpc* Character = nullptr;

  void Init(CharacterNpc* character) { Character = character; }
  // A bullet passed through this zone at hitPos; its effects land `time` seconds from now.
  void Hit(IAttack* attacker, int damage, const engine::Vec3& hitPos, float time);
  // The blood effect (darker and larger on the head) and, 0.1 s later, its sound.
  void ShowBloodFx(const engine::Vec3& pos);
  // Each hit leaves its blood and its sound under the zone for a second or two: a zone's node
  // keeps room for two rifle magazines' worth (the blood a rifle battle prepares), made as the
  // figure is built, so a burst into one zone grows nothing mid-battle.
  static void MakeRoomForHits(engine::Node& zone);
  // The damage a zone of this kind passes on: exact doubling on the head.
  static int ZoneDamage(EHitBodyPartType type, int damage) { return type == EHitBodyPartType::Head ? damage << 1 : damage; }

 protected:
  void onCreate() override;
  bool wantsUpdate() const override { return false; }
};
