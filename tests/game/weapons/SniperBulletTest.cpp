// The sniper round: one ray sorted by distance and walked through the surface tags, pierced
// characters, the first hard surface stops, hits landing after distance / speed.
#include "game/weapons/SniperBullet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "../characters/CharacterFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameLayer.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"

namespace {

using A = SniperBullet::EHitAction;

// --- the tag walk alone ---

struct FakeHit {
  // Used both as the node's name and as its tag.
  const char* tag;
  // Both the distance along the ray and the z of the hit point, as the shot starts at the origin.
  float z;
  // Hits with the same non-zero number belong to one character.
  int character;  // 0: none
};

// Builds the ray's hits by hand, so that the walk through the tags can be tested without a physics
// world. The nodes are owned here while the hits and the owner map hold plain pointers to them, so
// results that refer to a node are good only while this object lives.
class TagWalk {
 public:
  explicit TagWalk(std::initializer_list<FakeHit> list) {
    for (const FakeHit& f : list) {
      auto n = std::make_unique<engine::Node>(f.tag);
      n->setTag(f.tag);
      engine::RaycastHit h;
      h.node = n.get();
      h.point = engine::Vec3(0.f, 0.f, f.z);
      h.distance = f.z;
      hits.push_back(h);
      owner[n.get()] = f.character;
      // Moving the unique_ptr does not move the node itself, so the pointers already stored in the
      // hit and the map stay valid.
      nodes.push_back(std::move(n));
    }
  }
  std::vector<SniperBullet::ShotHit> Walk(float speed = 400.f) {
    std::vector<SniperBullet::ShotHit> out;
    // Must be set before ResolveHits, because the static CharacterOf has no other way to reach
    // this object's owner map.
    current = this;
    SniperBullet::ResolveHits(hits.data(), static_cast<int>(hits.size()), engine::Vec3(0.f), speed, &CharacterOf, out);
    return out;
  }
  // Makes a stand-alone identity out of the character number. The pointer leads to no object and
  // may only be compared, never dereferenced; 0 becomes null, meaning that the hit belongs to no
  // character.
  static const void* CharacterOf(engine::Node* n) {
    const int c = current->owner[n];
    return c ? reinterpret_cast<const void*>(static_cast<intptr_t>(c)) : nullptr;
  }
  std::vector<engine::RaycastHit> hits;
  std::vector<std::unique_ptr<engine::Node>> nodes;
  std::map<engine::Node*, int> owner;
  static inline TagWalk* current = nullptr;
};

TEST(SniperBulletTags, HitsAreSortedPiercedAndStoppedByTheFirstHardSurface) {
  // Given out of order on purpose: the walk goes nearest first.
  TagWalk walk{{"Concrete", 60.f, 0},  {"Character", 20.f, 1}, {"SceneObj", 30.f, 0},
               {"Character", 21.f, 1}, {"Character", 40.f, 2}, {"Character", 80.f, 3}};
  const auto out = walk.Walk();
  // Six hits leave four. Sorted they lie at 20, 21, 30, 40, 60 and 80: the one at 21 repeats
  // character 1, and the one at 80 is behind the concrete at 60.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].Action, A::Character);
  EXPECT_FLOAT_EQ(out[0].Point.z, 20.f) << "the second zone of the same character counts once";
  EXPECT_EQ(out[1].Action, A::SceneObj);
  EXPECT_EQ(out[2].Action, A::Character);
  EXPECT_FLOAT_EQ(out[2].Point.z, 40.f);
  EXPECT_EQ(out[3].Action, A::Impact);
  EXPECT_EQ(out[3].Fx, "pkFxImpactConcrete");
  // The character behind the wall is never reached.
}

TEST(SniperBulletTags, EachSurfaceHasItsImpactAndTravelTime) {
  struct Case {
    const char* tag;
    A action;
    const char* fx;
  };
  const Case cases[] = {
      {"Concrete", A::Impact, "pkFxImpactConcrete"},
      {"Metal", A::Impact, "pkFxImpactMetal"},
      {"Dirt", A::Impact, "pkFxImpactDirt"},
      {"Blood", A::BloodImpact, "pkFxImpactBlood"},
      {"Tree", A::Silent, ""},
      {"CharacterHead", A::Silent, ""},
      {"CharacterBody", A::Silent, ""},
      {"GasTank", A::GasTank, ""},
      {"Target", A::Target, ""},
      {"Glass", A::Impact, "pkFX_HitNormal"},
      {"Untagged", A::Impact, "pkFX_HitNormal"},
  };
  for (const Case& c : cases) {
    // The character 50 units further on is the probe: if the surface let the round through, the
    // result would hold two hits instead of one.
    TagWalk walk{{c.tag, 200.f, 0}, {"Character", 250.f, 1}};
    const auto out = walk.Walk(400.f);
    ASSERT_EQ(out.size(), 1u) << c.tag << ": every one of these stops the round";
    EXPECT_EQ(out[0].Action, c.action) << c.tag;
    EXPECT_EQ(out[0].Fx, c.fx) << c.tag;
    EXPECT_FLOAT_EQ(out[0].Time, 0.5f) << c.tag << ": 200 units at 400 per second";
  }
}

// --- real rounds in the game ---

class SniperBulletTest : public CharacterFixture {
 protected:
  // Fires a round from `from` along +Z.
  SniperBullet* Fire(engine::Vec3 from, int damage, float speed = 400.f) {
    // Filled in by the pool's callback, which may come some frames later, hence the wait of up to
    // 30 frames below. If it has not come by then the result is null.
    SniperBullet* bullet = nullptr;
    PoolItemMsg::GetObj("pkBullet_Prefab", nullptr, nullptr, nullptr, [&](PrefabObject* obj) {
      bullet = obj->node().getComponent<SniperBullet>();
      // Position and rotation are set before Init so that the shot starts from the right place;
      // the identity rotation faces +Z.
      obj->node().setPosition(from);
      obj->node().setRotation(engine::Quat(1, 0, 0, 0));
      bullet->Init(nullptr, speed, damage);
    });
    for (int i = 0; i < 30 && !bullet; ++i) Frames(1);
    return bullet;
  }
  engine::Node* Wall(const char* tag, engine::Vec3 at) {
    engine::Node* n = engine::Engine::instance()->world().sceneRoot().createChild(tag);
    n->setTag(tag);
    n->setLayer(static_cast<int>(EGameLayer::SceneNear));
    n->setPosition(at);
    // The box is only 0.2 thick, so the impact lies close to the given z and travel times can be
    // worked out from it.
    n->addComponent<engine::BoxCollider>(engine::Vec3(4.f, 4.f, 0.2f));
    return n;
  }
  // Aims a little above the body's node, at a height that depends on the zombie's own pose.
  static float ChestY(ZombieNormal* z) { return z->GetLookTf(EHitBodyPartType::Body)->position().y + 0.2f; }
};

TEST_F(SniperBulletTest, TwoZombiesInLineAreBothHitEachAtItsOwnTravelTime) {
  ZombieNormal* near = Zombie(0, {0, 0, 12});
  ZombieNormal* far = Zombie(0, {0, 0, 24});
  ASSERT_TRUE(near && far);
  Frames(2);
  const int hp = near->CurHp;
  // 60 units per second: the near one is hit 0.2 s after the shot, the far one 0.4 s after.
  Fire({0, ChestY(near), 0}, 1, 60.f);
  // Both hits are already listed right after the shot, although no damage has landed: the path is
  // settled on firing and only the effects wait for the travel time.
  ASSERT_EQ(SniperBullet::LastOutcome().size(), 2u);
  Seconds(0.1f);
  EXPECT_EQ(near->CurHp, hp) << "not before the round arrives";
  // The checks fall at about 0.1, 0.3 and 0.5 s, each between or after the two arrivals at 0.2 and
  // 0.4 s, so a frame more or less does not matter.
  Seconds(0.2f);
  EXPECT_EQ(near->CurHp, hp - 1);
  EXPECT_EQ(far->CurHp, hp);
  Seconds(0.2f);
  EXPECT_EQ(far->CurHp, hp - 1);
}

TEST_F(SniperBulletTest, AHardSurfaceBetweenShieldsTheSecondAndATreeStopsSilently) {
  ZombieNormal* near = Zombie(0, {0, 0, 12});
  ZombieNormal* far = Zombie(0, {0, 0, 24});
  ASSERT_TRUE(near && far);
  Wall("Concrete", {0, 1, 18});
  Frames(2);
  // One zombie's health stands for all three in this test, since they are made with the same id
  // and start out equal.
  const int hp = far->CurHp;
  Fire({0, ChestY(near), 0}, 5);
  Seconds(0.5f);
  EXPECT_EQ(near->CurHp, hp - 5);
  EXPECT_EQ(far->CurHp, hp) << "the wall stopped the round";

  // The second shot is moved 6 units to the side, clear of the 4-unit-wide concrete wall, so that
  // only the tree can stop it.
  engine::Node* tree = Wall("Tree", {6, 1, 6});
  ZombieNormal* behind = Zombie(0, {6, 0, 12});
  ASSERT_NE(behind, nullptr);
  Frames(2);
  // This is the effect that surfaces without one of their own get, so an unchanged count shows
  // that the tree is not treated as such a surface. The pool may not exist yet, which counts as 0.
  const size_t fxBefore =
      PoolManagerBase::GetPool("Prefabs/Fx/pkFX_HitNormal") ? PoolManagerBase::GetPool("Prefabs/Fx/pkFX_HitNormal")->Uses().size() : 0;
  Fire({6, ChestY(behind), 0}, 5);
  ASSERT_EQ(SniperBullet::LastOutcome().size(), 1u);
  EXPECT_EQ(SniperBullet::LastOutcome()[0].Node, tree);
  EXPECT_EQ(SniperBullet::LastOutcome()[0].Action, A::Silent);
  Seconds(0.5f);
  EXPECT_EQ(behind->CurHp, hp) << "no damage behind a tree";
  const size_t fxAfter =
      PoolManagerBase::GetPool("Prefabs/Fx/pkFX_HitNormal") ? PoolManagerBase::GetPool("Prefabs/Fx/pkFX_HitNormal")->Uses().size() : 0;
  EXPECT_EQ(fxAfter, fxBefore) << "and no effect";
}

TEST_F(SniperBulletTest, TheRoundGoesBackAtItsImpactOrAtTheEndOfItsLife) {
  Wall("Metal", {0, 1, 20});
  Frames(2);
  // 20 units at 100 per second give an impact at about 0.2 s; the checks at 0.1 and 0.25 s lie on
  // either side of it.
  SniperBullet* b = Fire({0, 1, 0}, 5, 100.f);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->IsActive);
  Seconds(0.1f);
  EXPECT_TRUE(b->IsActive) << "flying";
  Seconds(0.15f);
  EXPECT_FALSE(b->IsActive) << "back in its pool with its impact at 0.2 s";
  // Fired at a height of 50, far above the wall, the ray meets nothing and only the lifetime can
  // end this round.
  SniperBullet* miss = Fire({0, 50, 0}, 5);
  ASSERT_NE(miss, nullptr);
  EXPECT_TRUE(SniperBullet::LastOutcome().empty());
  // Checked 0.2 s before the end of its life and again 0.2 s after it.
  Seconds(miss->destroyAfter - 0.2f);
  EXPECT_TRUE(miss->IsActive);
  Seconds(0.4f);
  EXPECT_FALSE(miss->IsActive) << "its lifetime ran out";
}

}  // namespace
