/*
 * Steps particle systems and trails by hand in a bare world and checks their counts, ages,
 * positions and curves without drawing anything. The particle cases share a fixture: one helper
 * hangs a system on a fresh node, the other feeds it fixed time steps, so expected values can be
 * worked out on paper. One case goes through the world's own update instead, which depends on the
 * global clock and therefore resets it before and after. The trail case calls record() directly,
 * moving its node between calls.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {
using engine::Node;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Minimum and maximum are equal in the count, lifetime and speed ranges, so nothing checked later
// depends on a random draw. With rate 0 the burst at time 0 is the only source of particles, and
// speed 0 leaves them at rest unless gravity acts.
ParticleSystem::Settings burstOnly(int count, float lifetime) {
  ParticleSystem::Settings s;
  s.rate = 0.f;
  s.looping = false;
  s.duration = 1.f;
  s.burstCount = 1;
  s.bursts[0] = {0.f, count, count};
  s.lifetime = Vec2(lifetime);
  s.speed = Vec2(0.f);
  return s;
}

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem* add(const ParticleSystem::Settings& s, Node* parent = nullptr) {
    Node* n = (parent ? parent : &world.persistentRoot())->createChild("fx");
    return n->addComponent<ParticleSystem>(s);
  }
  // Steps of 1/16 s add up exactly in binary floating point.
  void step(ParticleSystem* p, float seconds, float dt = 0.0625f) {
    // The small margin absorbs rounding: a hundred additions of 0.01 can land just under 1 and
    // would otherwise earn an extra step. A length that is no multiple of dt is rounded up, so 1.1
    // s at 0.0625 runs 18 steps, or 1.125 s.
    for (float t = 0.f; t < seconds - 1e-6f; t += dt) p->simulate(dt);
  }
  engine::World world;
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenStops) {
  ParticleSystem* p = add(burstOnly(20, 0.5f));
  EXPECT_TRUE(p->isPlaying()) << "plays when enabled";
  // A zero-length step releases the burst without ageing it, so the 0.375 s and 0.125 s that
  // follow add up to exactly the 0.5 s lifetime.
  p->simulate(0.f);
  EXPECT_EQ(p->particleCount(), 20u) << "a burst at 0 shows on the first step, even at time scale 0";
  step(p, 0.375f);
  EXPECT_EQ(p->particleCount(), 20u);
  step(p, 0.125f);
  EXPECT_EQ(p->particleCount(), 0u) << "gone once their 0.5 s lifetime is over";
  // Only half of the 1 s cycle has run when the particles die; the system counts as playing until
  // the other half has passed too.
  step(p, 0.5f);
  EXPECT_FALSE(p->isPlaying()) << "one-shot: the cycle ended and nothing is alive";
  EXPECT_TRUE(ParticleSystem::allStopped(p->node()));
  step(p, 2.f);
  EXPECT_EQ(p->particleCount(), 0u) << "no second burst";
  p->play();
  p->simulate(0.01f);
  EXPECT_EQ(p->particleCount(), 20u) << "play() starts a new cycle";
}

TEST_F(ParticleTest, RateBurstsAndDelayPerCycle) {
  struct Case {
    const char* what;
    float rate, delay, burstTime;
    int burst;
    bool looping;
    float run;
    size_t expected;
  };
  // Rate cases expect rate times emitting time: 8 × 2.5 = 20, and a 0.5 s delay leaves 10 × 0.5 =
  // 5. The looping burst fires at 0.5 and 1.5 within 2 s, giving 2 × 7 = 14.
  const Case cases[] = {
      {"rate over one second", 10.f, 0.f, 0.f, 0, true, 1.f, 10},
      {"rate over two and a half cycles", 8.f, 0.f, 0.f, 0, true, 2.5f, 20},
      {"burst mid-cycle, looping", 0.f, 0.f, 0.5f, 7, true, 2.f, 14},
      {"burst mid-cycle, one-shot", 0.f, 0.f, 0.5f, 7, false, 3.f, 7},
      {"start delay holds emission back", 10.f, 0.5f, 0.f, 0, true, 1.f, 5},
      {"one-shot rate stops after the cycle", 10.f, 0.f, 0.f, 0, false, 3.f, 10},
  };
  for (const Case& c : cases) {
    ParticleSystem::Settings s;
    s.rate = c.rate;
    s.startDelay = c.delay;
    s.looping = c.looping;
    s.duration = 1.f;
    // No particle dies within the longest run of 3 s and the cap of 1000 stays out of reach, so
    // the living count equals the number emitted.
    s.lifetime = Vec2(100.f);
    s.maxParticles = 1000;
    if (c.burst) {
      s.burstCount = 1;
      s.bursts[0] = {c.burstTime, c.burst, c.burst};
    }
    ParticleSystem* p = add(s);
    step(p, c.run);
    EXPECT_EQ(p->particleCount(), c.expected) << c.what;
  }
}

TEST_F(ParticleTest, MotionFollowsSpeedGravityAndDrag) {
  ParticleSystem::Settings s = burstOnly(1, 10.f);
  s.gravity = 1.f;
  ParticleSystem* p = add(s);
  p->node().setLocalPosition(Vec3(0, 10, 0));
  step(p, 1.f, 0.01f);
  ASSERT_EQ(p->particleCount(), 1u);
  // Dropped from rest: g t^2 / 2 below the emitter after t seconds of its life.
  const float age = p->particles()[0].age;
  EXPECT_NEAR(age, 1.f, 0.02f);
  // Fixed steps do not integrate exactly: a plain Euler step of 0.01 s is off by about 9.81 × 1 ×
  // 0.01 / 2 = 0.049 after a second, which the 0.06 tolerance covers.
  EXPECT_NEAR(p->particles()[0].position.y, 10.f - 0.5f * 9.81f * age * age, 0.06f);
  EXPECT_NEAR(p->particles()[0].velocity.y, -9.81f * age, 1e-3f);

  // Straight along the emitter's +Z (cone of 0 degrees), turned to face +X.
  ParticleSystem::Settings jet = burstOnly(3, 10.f);
  jet.angle = 0.f;
  jet.speed = Vec2(4.f);
  ParticleSystem* q = add(jet);
  q->node().setLocalEulerAngles(Vec3(0, 90, 0));
  step(q, 0.5f, 0.01f);
  for (auto& part : q->particles()) {
    EXPECT_NEAR(part.position.x, 4.f * part.age, 1e-3f);
    EXPECT_NEAR(part.position.z, 0.f, 1e-3f);
  }
  // Drag slows them down.
  jet.drag = 2.f;
  ParticleSystem* r = add(jet);
  step(r, 0.5f, 0.01f);
  // Drag 2 over 0.5 s leaves about e^-1, or 37 %, of the starting speed, just under the 40 %
  // bound.
  EXPECT_LT(glm::length(r->particles()[0].velocity), 4.f * 0.4f);
}

TEST_F(ParticleTest, SizeAndColourCurvesOverLife) {
  ParticleSystem::Settings s = burstOnly(1, 2.f);
  s.size = Vec2(2.f);
  s.color = Vec4(1.f, 0.5f, 0.f, 1.f);
  s.sizeKeyCount = 2;
  s.sizeOverLife[0] = {0.f, 1.f};
  s.sizeOverLife[1] = {1.f, 0.f};
  s.colorKeyCount = 3;
  s.colorOverLife[0] = {0.f, Vec4(1, 1, 1, 0)};
  s.colorOverLife[1] = {0.25f, Vec4(1, 1, 1, 1)};
  s.colorOverLife[2] = {1.f, Vec4(0, 0, 0, 0)};
  ParticleSystem* p = add(s);
  p->simulate(0.f);
  // Key times are fractions of life and curve values multiply the base: at 0.25 the size is 2 ×
  // 0.75 = 1.5, and alpha sits right on its middle key.
  step(p, 0.5f);  // a quarter of its life
  ASSERT_EQ(p->particleCount(), 1u);
  const auto& part = p->particles()[0];
  EXPECT_NEAR(p->sizeOf(part), 1.5f, 1e-3f);
  EXPECT_NEAR(p->colorOf(part).w, 1.f, 1e-3f);
  EXPECT_NEAR(p->colorOf(part).y, 0.5f, 1e-3f);
  // At 0.75 the size is 2 × 0.25 = 0.5. Alpha is two thirds of the way from the key at 0.25 to the
  // one at 1, which leaves 1/3.
  step(p, 1.f);  // three quarters
  EXPECT_NEAR(p->sizeOf(p->particles()[0]), 0.5f, 1e-3f);
  EXPECT_NEAR(p->colorOf(p->particles()[0]).w, 1.f / 3.f, 1e-3f);
}

TEST_F(ParticleTest, StopClearAndTheParticleCap) {
  ParticleSystem::Settings s;
  s.rate = 100.f;
  s.lifetime = Vec2(1.f);
  s.maxParticles = 30;
  ParticleSystem* p = add(s);
  // At 100 per second this would emit 50, and none expires within 0.5 s, so only the cap can hold
  // the count at 30.
  step(p, 0.5f);
  EXPECT_EQ(p->particleCount(), 30u) << "never more than maxParticles";
  p->stop();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying()) << "stopped emitting, particles still alive";
  step(p, 1.1f);
  EXPECT_FALSE(p->isPlaying());
  p->play();
  step(p, 0.2f);
  p->stop(true);
  EXPECT_EQ(p->particleCount(), 0u);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, SubtreeHelpersAndTimeScaleAndParking) {
  Node* fx = world.persistentRoot().createChild("pkFX_Explosion");
  fx->setLocalScale(Vec3(0.f));
  ParticleSystem* a = fx->addComponent<ParticleSystem>(burstOnly(5, 1.f));
  Node* child = fx->createChild("smoke");
  // Switched off before the component is added, so this system has no automatic start and
  // playAll() has to reach it.
  child->setActive(false);
  ParticleSystem* b = child->addComponent<ParticleSystem>(burstOnly(5, 1.f));
  ParticleSystem::stopAll(*fx, true);
  EXPECT_TRUE(ParticleSystem::allStopped(*fx));
  ParticleSystem::playAll(*fx);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying()) << "inactive nodes are included";
  EXPECT_FALSE(ParticleSystem::allStopped(*fx));
  EXPECT_TRUE(ParticleSystem::allStopped(*world.persistentRoot().createChild("empty"))) << "no systems counts as stopped";

  // The update phase advances on scaled time: at time scale 0 nothing ages.
  engine::Time::reset();
  engine::Time::setTimeScale(0.f);
  for (int i = 0; i < 120; ++i) {
    engine::Time::beginFrame(1.f / 60.f);
    world.update();
  }
  EXPECT_EQ(a->particleCount(), 5u);
  EXPECT_FLOAT_EQ(a->particles()[0].age, 0.f);
  EXPECT_EQ(a->particles()[0].position, Vec3(0.f)) << "a zero-scale root still emits at its position";
  engine::Time::setTimeScale(1.f);
  for (int i = 0; i < 30; ++i) {
    engine::Time::beginFrame(1.f / 60.f);
    world.update();
  }
  EXPECT_NEAR(a->particles()[0].age, 0.5f, 1e-4f);
  // Parked: disabled, emptied, and no longer simulated.
  Node* unUse = world.persistentRoot().createChild("UnUse");
  unUse->setActive(false);
  // Moving under an inactive parent makes the effect inactive as well, though its own flag is
  // untouched; that alone must empty and stop it.
  fx->setParent(unUse);
  EXPECT_EQ(a->particleCount(), 0u);
  EXPECT_FALSE(a->isPlaying());
  engine::Time::reset();
}

TEST(TrailRenderer, RecordsMovementAndForgetsOldPoints) {
  engine::World world;
  Node* bullet = world.persistentRoot().createChild("bullet");
  auto* t = bullet->addComponent<engine::TrailRenderer>();
  t->time = 0.1f;
  t->minVertexDistance = 0.5f;
  bullet->setLocalPosition(Vec3(0));
  t->record(0.01f);
  bullet->setLocalPosition(Vec3(0, 0, 0.2f));
  t->record(0.01f);
  EXPECT_EQ(t->pointCount(), 1) << "moved less than minVertexDistance";
  // Five moves of one unit each add a point to the first one. The seven calls so far total 0.07 s,
  // less than the 0.1 s trail time, so none has expired.
  for (int i = 1; i <= 5; ++i) {
    bullet->setLocalPosition(Vec3(0, 0, static_cast<float>(i)));
    t->record(0.01f);
  }
  EXPECT_EQ(t->pointCount(), 6);
  EXPECT_EQ(t->point(0).position, Vec3(0));
  EXPECT_EQ(t->point(5).position, Vec3(0, 0, 5));
  t->setEmitting(false);
  // Another 0.09 s takes the oldest points past 0.1 s, while the newest, at z 5, just survives for
  // the head check below.
  for (int i = 0; i < 3; ++i) t->record(0.03f);
  EXPECT_LT(t->pointCount(), 6) << "old points fall off the tail";
  bullet->setLocalPosition(Vec3(0, 0, 50));
  t->record(0.f);
  Vec3 head;
  ASSERT_TRUE(t->pointCount() > 0);
  ASSERT_TRUE(t->head(head));
  EXPECT_EQ(head, Vec3(0, 0, 5)) << "not emitting: nothing new is recorded";
  for (int i = 0; i < 10; ++i) t->record(0.05f);
  EXPECT_EQ(t->pointCount(), 0);
  // Reused from a pool: comes back without its old trail.
  t->setEmitting(true);
  t->record(0.01f);
  bullet->setActive(false);
  bullet->setActive(true);
  EXPECT_EQ(t->pointCount(), 0);
}

}  // namespace
