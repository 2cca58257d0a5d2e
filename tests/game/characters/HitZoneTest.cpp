/*
 * Checks that a shot reaches a zombie through the collider of one body part, and that the damage
 * arrives only after a delay. One test casts rays through the physics world and expects the head
 * or the body zone back. The others call Hit on a zone directly, advance game time with the
 * fixture, and read health, death flags and attacker on the zombie. Since a hit stays pending
 * until its delay is over, the result of each check depends on how much time was stepped before
 * it.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/core/GameLayer.h"

namespace {

class HitZoneTest : public CharacterFixture {};

// What a sniper bullet does: a ray on the shooting layers finds the zone by its tag and calls Hit.
TargetMeshCollider* ShootZone(const engine::Vec3& from, const engine::Vec3& at) {
  engine::RaycastHit hits[10];
  engine::QueryFilter f;
  f.layerMask = GameLayer::ShootHitTargetAll;
  // The direction is not normalised and the range is unlimited, so the ray runs on past `at`. The
  // two points must differ, or it has no direction. The 10 must match the size of the array.
  const int n = engine::PhysicsWorld::current()->raycastAll(from, at - from, engine::PhysicsWorld::kUnlimited, hits, 10, f);
  // Hits with another tag are skipped. The first tagged one decides the result, even if its node
  // has no TargetMeshCollider.
  for (int i = 0; i < n; ++i)
    if (hits[i].node->tag() == "Character") return hits[i].node->getComponent<TargetMeshCollider>();
  return nullptr;
}

TEST_F(HitZoneTest, ARayAtTheHeadFindsTheHeadZoneOfTheShownSkin) {
  ZombieNormal* z = Zombie(3, {0, 0, 10});
  ASSERT_NE(z, nullptr);
  Frames(2);
  engine::Node* head = z->GetLookTf(EHitBodyPartType::Head);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->layer(), static_cast<int>(EGameLayer::CharacterDamage));
  const engine::Vec3 aim = head->position() + engine::Vec3(0, z->Figure()->Look().headRadius, 0);
  TargetMeshCollider* zone = ShootZone({0, 1.7f, -20}, aim);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->ColliderType(), EHitBodyPartType::Head);
  EXPECT_EQ(zone->Character, z);
  // A ray at the chest finds the body.
  engine::Node* body = z->GetLookTf(EHitBodyPartType::Body);
  TargetMeshCollider* chest = ShootZone({0, 1.2f, -20}, body->position() + engine::Vec3(0, 0.25f, 0));
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->ColliderType(), EHitBodyPartType::Body);
}

struct ZoneCase {
  EHitBodyPartType part;
  int damage;
  int hpLeft;
  bool dead;
  bool headDeath;
};

TEST_F(HitZoneTest, DamageLandsAfterTheTravelTimeDoubledOnTheHead) {
  // With 100 health at the start, 60 on the head counts as 120 and health stops at 0, while 50
  // counts as exactly 100 and still kills. Lock is not doubled, so 99 leaves 1. A negative damage
  // must not heal.
  const ZoneCase cases[] = {
      {EHitBodyPartType::Head, 60, 0, true, true},     {EHitBodyPartType::Body, 60, 40, false, false},
      {EHitBodyPartType::Head, 50, 0, true, true},     {EHitBodyPartType::Lock, 99, 1, false, false},
      {EHitBodyPartType::Body, -5, 100, false, false},
  };
  float x = -8;
  for (const auto& c : cases) {
    ZombieNormal* z = Zombie(1, {x, 0, 10});
    x += 4;
    ASSERT_NE(z, nullptr);
    engine::Node* n = z->GetLookTf(c.part);
    ASSERT_NE(n, nullptr);
    n->getComponent<TargetMeshCollider>()->Hit(nullptr, c.damage, n->position(), 0.25f);
    // At 0.15 s the 0.25 s delay is still running; the next wait brings the total to 0.35 s, past
    // it.
    Seconds(0.15f);
    EXPECT_EQ(z->CurHp, 100) << "damage must wait for the bullet";
    Seconds(0.2f);
    EXPECT_EQ(z->CurHp, c.hpLeft) << HitBodyPartName(c.part) << " " << c.damage;
    EXPECT_EQ(z->IsDead, c.dead);
    EXPECT_EQ(z->IsHeadDeath, c.headDeath);
  }
}

TEST_F(HitZoneTest, TwoBulletsApplyInTheOrderOfTheirDelaysAndAHitAfterDeathOnlyBleeds) {
  ZombieNormal* z = Zombie(2, {0, 0, 12});
  ASSERT_NE(z, nullptr);
  TargetMeshCollider* head = z->GetLookTf(EHitBodyPartType::Head)->getComponent<TargetMeshCollider>();
  TargetMeshCollider* body = z->GetLookTf(EHitBodyPartType::Body)->getComponent<TargetMeshCollider>();
  struct Shooter : IAttack {
    engine::Node* GetLookTf(EHitBodyPartType) override { return nullptr; }
    engine::Node* RootNode() override { return nullptr; }
  } first, second;
  // Fired first but farther away: its body hit lands second.
  body->Hit(&first, 30, body->node().position(), 0.4f);
  head->Hit(&second, 60, head->node().position(), 0.3f);
  // Only the 0.3 s head hit has landed by now: 60 doubled is 120, enough to kill. The 0.4 s body
  // hit falls due in the second wait, which ends at 0.55 s.
  Seconds(0.35f);
  EXPECT_TRUE(z->IsDead);
  EXPECT_TRUE(z->IsHeadDeath);
  EXPECT_EQ(z->Attacker, &second);
  Seconds(0.2f);
  // The late body hit found it dead: no damage, no new attacker, still a head death.
  EXPECT_EQ(z->Attacker, &second);
  EXPECT_TRUE(z->IsHeadDeath);
  EXPECT_EQ(z->CurHp, 0);
}

}  // namespace
