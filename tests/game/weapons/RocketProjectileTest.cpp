// The launcher's rocket (template "pkObj_RocketProjectile") in the whole game headless: real
// flights on the flat test ground (swept collision against a thin wall, direct hits, two
// rockets in a row), blasts at a known point for the radius rule, and the air burst.
#include "game/weapons/RocketProjectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../characters/CharacterFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/camera/CameraEvents.h"
#include "game/core/GameLayer.h"
#include "game/data/DtStageItem.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"
#include "game/stage/ExplosionBarrel.h"

namespace {

class RocketProjectileTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    Pin(EGameModeType::ZombieClear, 1, true);
    EventSystemEx::Register<EGameEvent::ExplosiveShake>(EventSystemEx::EventHandler::Bind(this, &kShakeOp, [this] { ++shakes; }));
  }
  void TearDown() override {
    EventSystemEx::UnRegister<EGameEvent::ExplosiveShake>(EventSystemEx::EventHandler::Bind(this, &kShakeOp, nullptr));
    CharacterFixture::TearDown();
  }
  // A rocket handed out by its pool, placed at `from` facing `dir`, launched at `speed`.
  RocketProjectile* Launch(engine::Vec3 from, engine::Vec3 dir, float speed, int damage, float radius = 8.f) {
    RocketProjectile* rocket = nullptr;
    PoolItemMsg::GetObj("pkObj_RocketProjectile", nullptr, nullptr, nullptr, [&](PrefabObject* obj) {
      rocket = obj->node().getComponent<RocketProjectile>();
      obj->node().setPosition(from);
      obj->node().setRotation(engine::lookRotation(dir));
      rocket->Init(nullptr, obj->node().forward() * speed, damage, radius);
    });
    for (int i = 0; i < 30 && !rocket; ++i) Frames(1);
    EXPECT_NE(rocket, nullptr);
    return rocket;
  }
  engine::Node* Wall(engine::Vec3 at, engine::Vec3 size) {
    engine::Node* n = engine::Engine::instance()->world().sceneRoot().createChild("Wall");
    n->setTag("Concrete");
    n->setLayer(static_cast<int>(EGameLayer::SceneNear));
    n->setPosition(at);
    n->addComponent<engine::BoxCollider>(size);
    return n;
  }
  // A zombie that stays exactly where it is put.
  ZombieNormal* Standing(engine::Vec3 at) {
    ZombieNormal* z = Zombie(1, at);
    if (!z) return nullptr;
    Frames(2);
    z->SetAgentState(false);
    z->node().setPosition(at);
    return z;
  }
  ExplosionBarrel* Barrel(engine::Vec3 at) {
    const DtStageItemData* row = nullptr;
    for (const auto& [id, r] : DtStageItem::Data())
      if (r.prefab == "pkObj_ExplosiveBarrel") row = &r;
    if (!row) return nullptr;
    auto rec = std::make_shared<EditorStageObjData>();
    rec->id = row->id;
    rec->birthPos = at;
    ExplosionBarrel* barrel = nullptr;
    PoolItemMsg::GetObj(row->prefab, GameFsm::SceneTf(), nullptr, std::make_shared<StageObjCreateData>(rec),
                        [&](PrefabObject* o) { barrel = dynamic_cast<ExplosionBarrel*>(o); });
    for (int i = 0; i < 30 && !barrel; ++i) Frames(1);
    return barrel;
  }
  static size_t InUse(const char* path) {
    PrefabPool* p = PoolManagerBase::GetPool(path);
    return p ? p->Uses().size() : 0;
  }
  static size_t Blasts() { return InUse("Prefabs/Fx/pkFX_Explosion_Large_Dark_01"); }
  static size_t BlastSounds() { return InUse("Prefabs/Sound/pks_Explosion"); }

  static inline const char kShakeOp = 0;
  int shakes = 0;
};

TEST_F(RocketProjectileTest, AtFullSpeedItStopsAtAThinWallAndTurnsItsNoseAlongItsPath) {
  // A 0.2-unit wall 30 units ahead; 400 units per second covers 6.7 units a frame.
  Wall({0, 2, 30}, {20, 6, 0.2f});
  ZombieNormal* behind = Standing({0, 0, 45});
  ASSERT_NE(behind, nullptr);
  const int hp = behind->CurHp;
  const engine::Vec3 dir = glm::normalize(engine::Vec3(0.02f, 0.f, 1.f));
  RocketProjectile* rocket = Launch({0, 1.5f, 0}, dir, 400.f, 10);
  ASSERT_NE(rocket, nullptr);
  EXPECT_FALSE(rocket->Body()->useGravity());
  EXPECT_TRUE(rocket->Body()->continuous());
  Frames(1);
  EXPECT_TRUE(rocket->IsActive);
  EXPECT_GT(glm::dot(rocket->node().forward(), dir), 0.9999f) << "the nose follows the velocity";
  for (int i = 0; i < 30 && rocket->IsActive; ++i) Frames(1);
  ASSERT_FALSE(rocket->IsActive) << "exploded and went back to its pool";
  EXPECT_TRUE(rocket->HasCollided());
  EXPECT_LT(rocket->node().position().z, 30.f) << "it exploded on the near side of the wall";
  EXPECT_GT(rocket->node().position().z, 28.f);
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(behind->CurHp, hp) << "15 units behind the wall, out of the radius";
}

TEST_F(RocketProjectileTest, ItLeavesTheColliderItIsLaunchedFromInsideAndStopsAtTheNextOne) {
  // The scope inside a coarse box of the post (a water tower's tank), a wall further on.
  Wall({0, 1.5f, 0}, {5, 4, 5});
  Wall({0, 2, 20}, {20, 6, 0.2f});
  RocketProjectile* rocket = Launch({0, 1.5f, 1}, {0, 0, 1}, 400.f, 10);
  ASSERT_NE(rocket, nullptr);
  for (int i = 0; i < 30 && rocket->IsActive; ++i) Frames(1);
  ASSERT_FALSE(rocket->IsActive);
  EXPECT_GT(rocket->node().position().z, 18.f) << "not at the post";
  EXPECT_LT(rocket->node().position().z, 20.f);
  // The next launch from open ground forgets the post: the same box now stops it.
  RocketProjectile* next = Launch({0, 1.5f, -10}, {0, 0, 1}, 400.f, 10);
  for (int i = 0; i < 30 && next->IsActive; ++i) Frames(1);
  ASSERT_FALSE(next->IsActive);
  EXPECT_LT(next->node().position().z, -2.f);
}

TEST_F(RocketProjectileTest, TheRadiusRuleDirectHitsAndStageItems) {
  // One blast at ground level at the origin; everything stands at a known distance.
  struct Case {
    const char* what;
    engine::Vec3 at;
    bool direct;
    int hits;  // how many times the damage lands
  };
  const Case cases[] = {
      {"struck directly, beside the blast", {0, 0, 0.5f}, true, 2},
      {"just inside the radius", {-7.9f, 0, 0}, false, 1},
      {"exactly at the radius", {0, 0, -8.f}, false, 0},
      {"just beyond, its body inside the sphere", {8.2f, 0, 0}, false, 0},
      {"far away", {0, 0, 14.f}, false, 0},
  };
  std::vector<ZombieNormal*> zombies;
  for (const Case& c : cases) zombies.push_back(Standing(c.at));
  ExplosionBarrel* nearBarrel = Barrel({4, 0, 4});
  ExplosionBarrel* farBarrel = Barrel({-12, 0, -12});
  ASSERT_TRUE(nearBarrel && farBarrel);
  Frames(2);
  std::vector<int> hp;
  for (ZombieNormal* z : zombies) {
    ASSERT_NE(z, nullptr);
    hp.push_back(z->CurHp);
  }
  RocketProjectile* rocket = Launch({0, 0, 0}, {0, 0, 1}, 0.f, 12);
  ASSERT_NE(rocket, nullptr);
  const size_t fx = Blasts();
  rocket->Explosion(zombies[0]->GetLookTf(EHitBodyPartType::Body));
  EXPECT_EQ(RocketProjectile::CurCharacter(), zombies[0]);
  for (size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(zombies[i]->CurHp, hp[i] - 12 * cases[i].hits) << cases[i].what;
  // The overlap reached the one just beyond (its box pokes into the sphere), yet it took nothing.
  bool beyondFound = false;
  for (const auto& [npc, d] : rocket->HitCharacters())
    if (npc == zombies[3]) {
      beyondFound = true;
      EXPECT_NEAR(d, 8.2f, 1e-3f);
    }
  EXPECT_TRUE(beyondFound);
  EXPECT_EQ(Blasts(), fx + 1);
  EXPECT_EQ(shakes, 1);
  EXPECT_FALSE(rocket->IsActive);
  ASSERT_EQ(rocket->HitSceneObjs().size(), 1u) << "only the near barrel is inside";
  EXPECT_EQ(rocket->HitSceneObjs()[0].first, nearBarrel);
  EXPECT_NEAR(rocket->HitSceneObjs()[0].second, std::sqrt(32.f), 1e-3f);
  EXPECT_TRUE(nearBarrel->IsExploding()) << "the blast sets the barrel off";
  EXPECT_FALSE(farBarrel->IsExploding());
}

TEST_F(RocketProjectileTest, TwoRocketsInARowAtOneZombieEachDealTheirDirectHit) {
  ZombieNormal* z = Standing({0, 0, 20});
  ASSERT_NE(z, nullptr);
  const int hp = z->CurHp;
  const float chest = z->GetLookTf(EHitBodyPartType::Body)->position().y;
  for (int shot = 1; shot <= 2; ++shot) {
    RocketProjectile* rocket = Launch({0, chest, 0}, {0, 0, 1}, 400.f, 5);
    ASSERT_NE(rocket, nullptr);
    for (int i = 0; i < 20 && rocket->IsActive; ++i) Frames(1);
    ASSERT_FALSE(rocket->IsActive);
    EXPECT_EQ(RocketProjectile::CurCharacter(), z) << "shot " << shot;
    EXPECT_EQ(z->CurHp, hp - shot * 10) << "shot " << shot << ": direct and area damage each time";
  }
  EXPECT_EQ(shakes, 2);
}

TEST_F(RocketProjectileTest, UntouchedItBurstsInTheAirWithFireAndSoundButNoDamageOrShake) {
  ZombieNormal* z = Standing({0, 0, 3});
  ASSERT_NE(z, nullptr);
  const int hp = z->CurHp;
  // Straight up from beside the zombie, slowly, so the burst is within the radius of it.
  RocketProjectile* rocket = Launch({0, 1, 0}, {0, 1, 0}, 2.f, 50);
  ASSERT_NE(rocket, nullptr);
  const size_t fx = Blasts(), sounds = BlastSounds();
  Seconds(rocket->explodeAfter - 0.2f);
  EXPECT_TRUE(rocket->IsActive) << "still flying";
  EXPECT_EQ(Blasts(), fx);
  Seconds(0.4f);
  EXPECT_FALSE(rocket->IsActive) << "burst after explodeAfter";
  EXPECT_EQ(Blasts(), fx + 1);
  EXPECT_EQ(BlastSounds(), sounds + 1);
  EXPECT_EQ(z->CurHp, hp) << "an air burst hurts nobody";
  EXPECT_EQ(shakes, 0);

  // A rocket that exploded early is not burst again by its old timer, even flying once more.
  Wall({20, 2, 12}, {6, 6, 0.2f});
  const double t0 = engine::Time::time();
  RocketProjectile* first = Launch({20, 1, 0}, {0, 0, 1}, 60.f, 1);
  for (int i = 0; i < 30 && first->IsActive; ++i) Frames(1);
  ASSERT_FALSE(first->IsActive);
  RocketProjectile* again = Launch({0, 60, 0}, {0, 1, 0}, 1.f, 1);
  ASSERT_EQ(again, first) << "the pool hands the same rocket out again";
  ASSERT_GT(engine::Time::time() - t0, 0.15) << "the first flight took its time";
  while (engine::Time::time() - t0 < first->explodeAfter + 0.1) Frames(1);
  EXPECT_TRUE(again->IsActive) << "the first launch's timer left the second flight alone";
}

}  // namespace
