// Pooled effects: every effect key has a template; one-shot effects return themselves on a
// 15th frame once their particles are gone; the explosion flashes and returns on its timer.
#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight.h"
#include "engine/scene/Node.h"
#include "game/pool/FxExplosion.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PrefabFxAuto.h"
#include "tests/game/pool/PoolTestWorld.h"

namespace {

// Runs pooled effects against the game's real content instead of the small fixture templates. A
// test spawns by key through PoolFxMsg, steps frames by hand so the template can load, then casts
// PrefabBase to the effect class it expects and reads IsActive to learn whether the effect has
// gone back to the pool. A step lasts 1/60 s, so the frame counts stand for times.
class PrefabFxTest : public PoolTestWorld {
 protected:
  std::string contentDir() const override { return HIGHGROUND_CONTENT_DIR; }
};

const char* const kEffects[] = {
    "pkFx_Gunshot_Sniper_Line", "pkFxImpactBlood", "pkFX_Explosion_Body_Bloody_Head", "pkFxImpactConcrete",   "pkFxImpactMetal",
    "pkFxImpactDirt",           "pkFX_HitNormal",  "pkFX_Explosion_Large_Dark_01",    "pkFx_BarrelExplosion", "pkFx_Star_yellow",
    "pkFx_Star_purple"};

TEST_F(PrefabFxTest, EveryEffectKeyLoadsWithParticlesAndNoContentError) {
  // Compared as a difference, so errors logged before this test do not fail it.
  const int errors = engine::Log::errorCount();
  std::vector<GamePrefabObject*> all;
  for (const char* key : kEffects) all.push_back(PoolFxMsg::Spawn(key));
  step(static_cast<int>(all.size()));
  EXPECT_EQ(engine::Log::errorCount(), errors);
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_TRUE(all[i]->IsLoaded()) << kEffects[i];
    auto* fx = dynamic_cast<PrefabFxBase*>(all[i]->PrefabBase);
    ASSERT_NE(fx, nullptr) << kEffects[i];
    EXPECT_FALSE(fx->Particles.empty()) << kEffects[i];
  }
}

TEST_F(PrefabFxTest, AOneShotEffectReturnsItselfOnAFifteenthFrameAfterItsParticlesDie) {
  GamePrefabObject* gp = PoolFxMsg::Spawn("pkFxImpactBlood");
  step();
  auto* fx = dynamic_cast<PrefabFxAuto*>(gp->PrefabBase);
  ASSERT_NE(fx, nullptr);
  gp->PrefabInstance->setLocalScale(engine::Vec3(0.f));  // the game spawns impacts at scale 0
  step();
  EXPECT_FALSE(fx->AllStopped());
  int frames = 0;
  // Bounded at 300 frames (5 s), so an effect that stays active fails below instead of hanging.
  // The loop stops on the very frame of the return, which is why frameCount can be tested right
  // after it.
  while (fx->IsActive && frames < 300) {
    step();
    ++frames;
  }
  EXPECT_FALSE(fx->IsActive);
  EXPECT_EQ(engine::Time::frameCount() % 15, 0);
  EXPECT_TRUE(fx->AllStopped());
  EXPECT_EQ(gp->PrefabInstance->parent(), PoolFxMsg::TfUnUse());
  // Reused: plays again from the start.
  PoolFxMsg::Spawn("pkFxImpactBlood");
  step();
  // Asks the old pointer: the second spawn must have revived the returned instance, not made
  // another.
  EXPECT_TRUE(fx->IsActive);
  EXPECT_FALSE(fx->AllStopped());
}

TEST_F(PrefabFxTest, ALoopingEffectStaysUntilItsOwnerReturnsIt) {
  GamePrefabObject* gp = PoolFxMsg::Spawn("pkFx_Star_yellow");
  // Ninety frames in a row include six multiples of 15, so a wrong self-return would have had its
  // chance.
  step(90);
  ASSERT_TRUE(gp->IsLoaded());
  EXPECT_TRUE(gp->PrefabBase->IsActive);
  gp->PrefabBase->PrefabDestroy();
  EXPECT_FALSE(gp->PrefabBase->IsActive);
}

TEST_F(PrefabFxTest, TheExplosionFlashesBrieflyAndReturnsAfterItsTime) {
  GamePrefabObject* gp = PoolFxMsg::Spawn("pkFX_Explosion_Large_Dark_01");
  step();
  auto* fx = dynamic_cast<FxExplosion*>(gp->PrefabBase);
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->lightFlash, nullptr);
  EXPECT_TRUE(fx->lightFlash->enabled());
  const int flashFrames = static_cast<int>(fx->lightDuration * 60.f) + 2;  // its authored flash, a few frames
  EXPECT_LT(flashFrames, 12);
  step(flashFrames);
  EXPECT_FALSE(fx->lightFlash->enabled());
  // With the first step this makes 1 + 542 = 543 frames (9.05 s), still active; 61 more reach 604
  // (10.07 s), so the return must fall between the two.
  step(9 * 60 - flashFrames + 2);
  EXPECT_TRUE(fx->IsActive);
  step(61);
  EXPECT_FALSE(fx->IsActive);
}

}  // namespace
