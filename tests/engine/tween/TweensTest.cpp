/*
 * Checks tweens by advancing their clock by hand and reading nodes, callbacks and handles after
 * each step. The ease curves are tested on their own first, since many later expectations are
 * worked out from them. The other tests share a fixture with a world and one node, whose step()
 * passes scaled and real time to the static Tweens state. Because that state and the time scale
 * outlast a test, they are reset before and after each one. The last test leaves step() out and
 * lets an Engine's frames drive the tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tweens::reset();
    Time::reset();
    // Shakes draw from this generator, so a fixed seed makes them run alike each time.
    Random::seed(7);
    node = world.persistentRoot().createChild("n");
  }
  // Runs before the fixture's members are destroyed, so the tweens are dropped while the world and
  // its nodes still exist.
  void TearDown() override {
    Tweens::reset();
    Time::reset();
  }
  // One frame of `seconds` real time at the current time scale (Time's own step caps long
  // frames, so the clocks are handed to the tweens directly).
  void step(float seconds) {
    // The frame begins with no time of its own, so the seconds reach the tweens only through the
    // call below.
    Time::beginFrame(0.f);
    // The time scale is read before the update, so a tween that changes it affects the next step
    // and not the current one.
    Tweens::update(seconds * Time::timeScale(), seconds);
  }
  World world;
  Node* node = nullptr;
};

TEST(Ease, ExactValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the curves' formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at
  // 0.75 it is 1 - 2 * 0.25^2 = 0.875. The In form mirrors the Out form: InBounce is 1 - 0.765625
  // = 0.234375. The Back curves leave the 0 to 1 range on purpose, as their expected values show.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutExpo, 0.5f, 1.f - 1.f / 32.f},
      {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const auto& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndRoundTripsItsName) {
  // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; a
  // curve added after it would not be covered until this bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    // The ends are compared exactly, without a tolerance, so that a finished tween lands on its
    // target rather than close to it.
    EXPECT_EQ(evaluateEase(e, 0.f), 0.f) << easeName(e);
    EXPECT_EQ(evaluateEase(e, 1.f), 1.f) << easeName(e);
    EXPECT_EQ(easeFromName(easeName(e)), e);
  }
  EXPECT_FALSE(easeFromName("Wobble").has_value());
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweensTest, LinearMoveHitsExactValuesAndCompletesOnce) {
  int completes = 0;
  Tweens::moveLocal(*node, Vec3(10.f, 0.f, -4.f), 1.f).setEase(Ease::Linear).onComplete([&] { ++completes; });
  const float expected[] = {2.5f, 5.f, 7.5f, 10.f};
  for (float x : expected) {
    step(0.25f);
    EXPECT_FLOAT_EQ(node->localPosition().x, x);
  }
  EXPECT_FLOAT_EQ(node->localPosition().z, -4.f);
  EXPECT_EQ(completes, 1);
  // One step past the end shows that completion is not reported again and that the tween no longer
  // counts as active.
  step(0.25f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweensTest, DefaultEaseIsOutQuadAndStartValueIsTakenAfterTheDelay) {
  Tween t = Tweens::scale(*node, 2.f, 1.f).setDelay(0.5f);
  step(0.25f);
  EXPECT_FALSE(t.started());
  node->setLocalScale(Vec3(1.f));  // changed during the delay: the tween starts from here
  // The delay is now used up exactly, so the tween has started with no time elapsed and the scale
  // is still its start value.
  step(0.25f);
  EXPECT_TRUE(t.started());
  EXPECT_FLOAT_EQ(node->localScale().x, 1.f);
  step(0.5f);
  // From 1 to 2 at an eased 0.75 gives 1 + 1 * 0.75 = 1.75.
  EXPECT_FLOAT_EQ(node->localScale().x, 1.75f);  // OutQuad(0.5) = 0.75
  step(0.5f);
  EXPECT_FLOAT_EQ(node->localScale().y, 2.f);
  EXPECT_FALSE(t.alive());
}

TEST_F(TweensTest, ZeroDurationCompletesAtTheFirstUpdate) {
  bool done = false;
  Tweens::moveLocal(*node, Vec3(3.f, 2.f, 1.f), 0.f).onComplete([&] { done = true; });
  EXPECT_FALSE(done);
  // Even a step of no time completes it. Nothing finishes at creation, which is what lets
  // onComplete be attached afterwards and still run.
  step(0.f);
  EXPECT_TRUE(done);
  EXPECT_EQ(node->localPosition(), Vec3(3.f, 2.f, 1.f));
}

TEST_F(TweensTest, LoopsRestartYoyoAndForever) {
  Node* a = world.persistentRoot().createChild("a");
  Node* b = world.persistentRoot().createChild("b");
  Node* c = world.persistentRoot().createChild("c");
  int yoyoSteps = 0, yoyoDone = 0;
  Tweens::moveLocalX(*a, 10.f, 1.f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onStepComplete([&] { ++yoyoSteps; }).onComplete([&] {
    ++yoyoDone;
  });
  Tweens::moveLocalX(*b, 10.f, 1.f).setEase(Ease::Linear).setLoops(3, LoopType::Restart);
  // A loop count of -1 repeats without end.
  Tween forever = Tweens::moveLocalX(*c, 10.f, 1.f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  step(0.5f);
  // This step crosses the end of the first loop, and the 0.25 s left over must carry into the
  // second: the yoyo is on its way back at 10 - 2.5 = 7.5, while the restarting tween is at 2.5.
  step(0.75f);  // 1.25 s
  EXPECT_FLOAT_EQ(a->localPosition().x, 7.5f);
  EXPECT_FLOAT_EQ(b->localPosition().x, 2.5f);
  EXPECT_EQ(yoyoSteps, 1);
  step(0.75f);  // 2.0 s: the yoyo is back home
  EXPECT_FLOAT_EQ(a->localPosition().x, 0.f);
  EXPECT_EQ(yoyoSteps, 2);
  EXPECT_EQ(yoyoDone, 1);
  for (int i = 0; i < 33; ++i) step(0.25f);  // 10.25 s
  // Its three loops ended at 3 s, and it has held the end value since.
  EXPECT_FLOAT_EQ(b->localPosition().x, 10.f);
  EXPECT_TRUE(forever.alive());
  EXPECT_FLOAT_EQ(c->localPosition().x, 2.5f);  // loop 10 runs forwards again
}

TEST_F(TweensTest, UnscaledTweensRunAtTimeScaleZeroScaledOnesWait) {
  Node* scaled = world.persistentRoot().createChild("scaled");
  Node* unscaled = world.persistentRoot().createChild("unscaled");
  Tweens::moveLocalY(*scaled, 8.f, 1.f).setEase(Ease::Linear);
  bool done = false;
  Tweens::moveLocalY(*unscaled, 8.f, 1.f).setEase(Ease::Linear).setUnscaled().onComplete([&] { done = true; });
  Time::setTimeScale(0.f);
  // At time scale 0 the scaled tween is given 0 s and the unscaled one 0.5 s.
  step(0.5f);
  EXPECT_FLOAT_EQ(scaled->localPosition().y, 0.f);
  EXPECT_FLOAT_EQ(unscaled->localPosition().y, 4.f);
  step(0.5f);
  EXPECT_TRUE(done);
  Time::setTimeScale(0.5f);
  step(0.5f);
  // At half speed 0.5 s counts as 0.25 s, the first time this tween has received, so y is 8 * 0.25
  // = 2.
  EXPECT_FLOAT_EQ(scaled->localPosition().y, 2.f);
}

TEST_F(TweensTest, TimeScaleTweenOnScaledTimeSlowsItselfUnscaledOneIsExact) {
  Tweens::timeScale(0.f, 1.f).setEase(Ease::Linear).setUnscaled();
  step(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  step(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);

  // The first tween left the scale at 0, where a tween on scaled time would not advance at all.
  Time::setTimeScale(1.f);
  Tween slow = Tweens::timeScale(0.f, 1.f).setEase(Ease::Linear);
  // The tween slows the clock it runs on: with scale 1 - t, each step removes a sixtieth of what
  // is left. After 120 steps about (59/60)^120 = 0.13 remains, so it nears 0 without getting
  // there.
  for (int i = 0; i < 120; ++i) step(1.f / 60.f);  // two real seconds
  EXPECT_TRUE(slow.alive());
  EXPECT_GT(Time::timeScale(), 0.f);
  EXPECT_LT(Time::timeScale(), 0.5f);
}

TEST_F(TweensTest, KillInsideCallbacks) {
  // A tween that kills itself while updating runs no completion, and onKill once.
  int kills = 0, completes = 0;
  Tween self;
  // The callbacks capture self by reference because the handle is assigned only after they have
  // been built.
  self = Tweens::moveLocalX(*node, 1.f, 0.5f).onUpdate([&] { self.kill(); }).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
  step(0.1f);
  // Long enough to finish the tween had the kill not held, so a stray completion would show up in
  // the count.
  step(1.f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);

  // Replacing a tween from inside its own completion (the time-scale pattern), and killing
  // another tween that has not updated yet this frame.
  Node* other = world.persistentRoot().createChild("other");
  Tween replaced;
  Tween victim;
  int replacementDone = 0;
  // This tween is created before victim and so updates first; its completion callback can
  // therefore reach victim before victim has moved in the same frame.
  replaced = Tweens::value(0.f, 1.f, 0.25f, [](float) {}).onComplete([&] {
    replaced.kill();  // the completing tween itself: harmless
    victim.kill();
    // The handle is pointed at a new tween while the old one is still completing, so finishing the
    // old one must not touch the replacement.
    replaced = Tweens::value(0.f, 1.f, 0.25f, [](float) {}).onComplete([&] { ++replacementDone; });
  });
  victim = Tweens::moveLocalX(*other, 100.f, 1.f).setEase(Ease::Linear);
  step(0.25f);
  EXPECT_FALSE(victim.alive());
  EXPECT_FLOAT_EQ(other->localPosition().x, 0.f);  // killed before its first update
  EXPECT_TRUE(replaced.alive());
  EXPECT_FALSE(replaced.started());  // created in a callback: waits for the next update
  step(0.25f);
  EXPECT_EQ(replacementDone, 1);

  // killTarget from inside a callback of a tween of that same target.
  Node* t = world.persistentRoot().createChild("t");
  int afterKill = 0;
  // Created first, so its onUpdate removes both tweens of t before the scale tween has had its
  // turn.
  Tweens::moveLocalX(*t, 1.f, 1.f).onUpdate([&] { Tweens::killTarget(t); });
  Tweens::scale(*t, 2.f, 1.f).onUpdate([&] { ++afterKill; });
  step(0.1f);
  EXPECT_EQ(afterKill, 0);
  // Killed tweens stop counting at once, without waiting for another update.
  EXPECT_EQ(Tweens::countTarget(t), 0);
}

TEST_F(TweensTest, KillByTargetSparesOtherTargetsOnTheSameNode) {
  struct FakeCamera {
    float fov = 60.f;
  } camera;
  Tweens::moveLocal(*node, Vec3(5.f), 1.f);
  // This tween is keyed by the camera and only mentions the node as its second argument, so
  // killing by node must pass over it.
  Tweens::floatTo(
      &camera, node, [&] { return camera.fov; }, [&](float v) { camera.fov = v; }, 20.f, 1.f)
      .setEase(Ease::Linear);
  Sequence kick = Tweens::sequence();
  kick.append(Tweens::moveLocal(*node, Vec3(1.f), 0.2f));
  EXPECT_EQ(Tweens::killTarget(node), 2);  // the move and the sequence holding a move
  EXPECT_FALSE(kick.alive());
  step(0.5f);
  // Both moves were killed before their first update, so the node never left the origin.
  EXPECT_EQ(node->localPosition(), Vec3(0.f));
  // Half of the way from 60 to 20: 60 - 40 * 0.5 = 40.
  EXPECT_FLOAT_EQ(camera.fov, 40.f);

  // Killing with completion applies the end value and runs onComplete.
  bool done = false;
  Tweens::scale(*node, 3.f, 10.f).onComplete([&] { done = true; });
  step(0.1f);
  // Only 0.1 s of 10 s has passed, so the end value below can come only from the completing kill.
  EXPECT_EQ(Tweens::killTarget(node, true), 1);
  EXPECT_TRUE(done);
  EXPECT_EQ(node->localScale(), Vec3(3.f));
}

TEST_F(TweensTest, HandlesGoStaleWhenTheirSlotIsReused) {
  Tween a = Tweens::delay(1.f);
  a.kill();
  step(0.f);  // frees the slot
  bool bDone = false;
  Tweens::delay(0.5f).onComplete([&] { bDone = true; });
  EXPECT_FALSE(a.alive());
  // The handle is stale, so neither call may reach the tween now living. If setDelay did, the 0.5
  // s step below would not complete it.
  a.kill();
  a.setDelay(100.f);
  step(0.5f);
  EXPECT_TRUE(bDone);
}

TEST_F(TweensTest, SequenceAppendJoinInsertAndCallbacks) {
  Node* other = world.persistentRoot().createChild("other");
  std::vector<float> callbackAt;
  Sequence s = Tweens::sequence();
  // The timeline: the first move runs from 0 to 1 s, the callback sits at 1 s, and the second move
  // runs from 1 to 2 s. join starts the scale together with the second move, from 1 to 1.5 s.
  // insert takes an absolute time, so the y move runs from 0.5 to 1 s and does not lengthen the
  // sequence.
  s.append(Tweens::moveLocalX(*node, 10.f, 1.f).setEase(Ease::Linear))
      .appendCallback([&] { callbackAt.push_back(node->localPosition().x); })
      .append(Tweens::moveLocalX(*node, 20.f, 1.f).setEase(Ease::Linear))
      .join(Tweens::scale(*other, 3.f, 0.5f).setEase(Ease::Linear))
      .insert(0.5f, Tweens::moveLocalY(*other, 4.f, 0.5f).setEase(Ease::Linear));
  bool done = false;
  s.onComplete([&] { done = true; });
  EXPECT_FLOAT_EQ(s.duration(), 2.f);
  step(0.5f);
  EXPECT_FLOAT_EQ(node->localPosition().x, 5.f);
  // The inserted move begins at this very moment, so nothing has moved yet.
  EXPECT_FLOAT_EQ(other->localPosition().y, 0.f);
  step(0.5f);
  EXPECT_FLOAT_EQ(node->localPosition().x, 10.f);
  EXPECT_FLOAT_EQ(other->localPosition().y, 4.f);
  ASSERT_EQ(callbackAt.size(), 1u);
  // The move ending at 1 s writes its final value before the callback placed at the same time
  // runs.
  EXPECT_FLOAT_EQ(callbackAt[0], 10.f);
  step(0.25f);
  EXPECT_FLOAT_EQ(node->localPosition().x, 12.5f);  // continues from where the first left it
  // Halfway through the joined 0.5 s scale: 1 + 2 * 0.5 = 2.
  EXPECT_FLOAT_EQ(other->localScale().x, 2.f);
  step(0.75f);
  EXPECT_FLOAT_EQ(node->localPosition().x, 20.f);
  EXPECT_FLOAT_EQ(other->localScale().x, 3.f);
  EXPECT_TRUE(done);
  EXPECT_EQ(callbackAt.size(), 1u);
}

TEST_F(TweensTest, SequenceLoopsYoyoAndRestart) {
  Sequence yoyo = Tweens::sequence();
  // One pass lasts 2 s, a move and then an idle second. Played backwards, the idle second comes
  // first.
  yoyo.append(Tweens::moveLocalX(*node, 10.f, 1.f).setEase(Ease::Linear)).appendInterval(1.f);
  yoyo.setLoops(2, LoopType::Yoyo);
  step(1.5f);
  EXPECT_FLOAT_EQ(node->localPosition().x, 10.f);
  step(1.f);  // 2.5: loop 2 runs backwards, 0.5 s in: still in the interval
  EXPECT_FLOAT_EQ(node->localPosition().x, 10.f);
  step(1.f);  // 3.5: half way back
  EXPECT_FLOAT_EQ(node->localPosition().x, 5.f);
  // Reaches 4.5 s, past the 4 s that two loops take, so the node is home and the sequence is over.
  step(1.f);
  EXPECT_FLOAT_EQ(node->localPosition().x, 0.f);
  EXPECT_FALSE(yoyo.alive());

  Node* r = world.persistentRoot().createChild("r");
  int calls = 0;
  Sequence restart = Tweens::sequence();
  restart.appendCallback([&] { ++calls; }).append(Tweens::moveLocalX(*r, 4.f, 1.f).setEase(Ease::Linear));
  restart.setLoops(3);
  step(0.5f);
  EXPECT_FLOAT_EQ(r->localPosition().x, 2.f);
  step(1.f);
  EXPECT_FLOAT_EQ(r->localPosition().x, 2.f);  // second loop, from the start again
  EXPECT_EQ(calls, 2);
  // From 1.5 to 3.5 s: the step finishes the second loop and runs the whole third one, and the
  // callback at its start must still fire once, making 3.
  step(2.f);
  EXPECT_FLOAT_EQ(r->localPosition().x, 4.f);
  EXPECT_EQ(calls, 3);
}

TEST_F(TweensTest, DestroyedNodeTakesItsTweensWithoutCallbacks) {
  Node* doomed = world.persistentRoot().createChild("doomed");
  Node* inactive = world.persistentRoot().createChild("parked");
  inactive->setActive(false);  // never active: its components were never created
  Node* kept = world.persistentRoot().createChild("kept");
  int calls = 0;
  Tweens::moveLocalX(*doomed, 1.f, 1.f).setLoops(-1).onComplete([&] { ++calls; }).onKill([&] { ++calls; });
  Tweens::scale(*inactive, 2.f, 1.f).onKill([&] { ++calls; });
  Sequence s = Tweens::sequence();
  // The sequence mixes two targets; losing one of them ends the whole sequence, although its first
  // part moves the node that stays.
  s.append(Tweens::moveLocalX(*kept, 1.f, 1.f)).append(Tweens::moveLocalX(*doomed, 2.f, 1.f));
  Tween survivor = Tweens::moveLocalY(*kept, 1.f, 1.f);
  step(0.1f);
  // detach hands over ownership of the node, and reset destroys it on the spot.
  doomed->detach().reset();
  inactive->detach().reset();
  EXPECT_FALSE(s.alive());
  // Only survivor is left, and this holds before any further update.
  EXPECT_EQ(Tweens::activeCount(), 1);
  step(0.5f);
  EXPECT_TRUE(survivor.alive());
  // Destruction is silent: neither onComplete nor onKill may run, since they could touch the node
  // that is gone.
  EXPECT_EQ(calls, 0);
}

TEST_F(TweensTest, ShakesReturnHomeAndFollowTheirParameters) {
  // One axis, no randomness, no fade: the node swings between +strength and -strength.
  node->setLocalPosition(Vec3(1.f, 2.f, 3.f));
  // Ten moves in 1 s make 0.1 s each, so every step below lands on the end of one move.
  Tweens::shakePosition(*node, 1.f, Vec3(2.f, 0.f, 0.f), 10, 0.f, false);
  std::vector<float> xs;
  for (int i = 0; i < 10; ++i) {
    step(0.1f);
    xs.push_back(node->localPosition().x - 1.f);
    EXPECT_FLOAT_EQ(node->localPosition().y, 2.f);
  }
  // Only the first nine samples swing. The tenth is the return home, so it is left out here and
  // checked exactly below.
  for (size_t i = 0; i + 1 < 9; ++i) {
    EXPECT_NEAR(std::abs(xs[i]), 2.f, 1e-4f) << i;
    EXPECT_LT(xs[i] * xs[i + 1], 0.f) << "direction reverses at every move " << i;
  }
  EXPECT_EQ(node->localPosition(), Vec3(1.f, 2.f, 3.f));

  // With fade out and randomness the offsets stay within the strength and shrink.
  Node* r = world.persistentRoot().createChild("r");
  Tweens::shakeRotation(*r, 2.f, Vec3(0.f, 0.f, 40.f), 20, 30.f, true);
  float early = 0.f, late = 0.f;
  for (int i = 0; i < 120; ++i) {
    step(1.f / 60.f);
    const Vec3 e = r->localEulerAngles();
    EXPECT_NEAR(e.x, 0.f, 1e-3f);
    // Angles come back from 0 to 360, so those above 180 are turned into negative ones: 350
    // becomes -10.
    const float roll = e.z > 180.f ? e.z - 360.f : e.z;
    EXPECT_LE(std::abs(roll), 40.f + 1e-3f);
    // Compares the largest roll of the first half second with that of the last half second of the
    // 2 s shake.
    if (i < 30) early = std::max(early, std::abs(roll));
    if (i >= 90) late = std::max(late, std::abs(roll));
  }
  EXPECT_GT(early, late);
  // A dot product of 1 with the identity rotation means the node is back where it began.
  EXPECT_NEAR(glm::dot(r->localRotation(), Quat(1.f, 0.f, 0.f, 0.f)), 1.f, 1e-5f);
}

TEST_F(TweensTest, ShakesAreRepeatableFromTheSeed) {
  auto run = [this](uint64_t seed) {
    // Seeded before the shake is created, so that every number it draws comes from this seed.
    Random::seed(seed);
    node->setLocalPosition(Vec3(0.f));
    Tweens::shakePosition(*node, 0.5f, Vec3(1.f, 1.f, 0.f), 30, 90.f);
    std::vector<Vec3> out;
    for (int i = 0; i < 20; ++i) {
      step(1.f / 60.f);
      out.push_back(node->localPosition());
    }
    // The loop covers only a third of a second of a 0.5 s shake, so the tween is still running and
    // would otherwise disturb the next run.
    Tweens::killTarget(node);
    return out;
  };
  const std::vector<Vec3> first = run(99);
  EXPECT_EQ(first, run(99));
  // The shake draws from the generator: another seed shakes another way.
  EXPECT_NE(first, run(7));
}

TEST_F(TweensTest, RotationModes) {
  // Euler mode interpolates the angles themselves, so a full turn is really travelled: 90 degrees
  // after a quarter and 270 after three quarters. As rotations, start and end are the same.
  Tweens::rotateLocal(*node, Vec3(0.f, 360.f, 0.f), 1.f, RotateMode::Euler).setEase(Ease::Linear);
  step(0.25f);
  EXPECT_NEAR(node->localEulerAngles().y, 90.f, 1e-3f);
  step(0.5f);
  EXPECT_NEAR(node->localEulerAngles().y, 270.f, 1e-3f);
  step(0.25f);
  Node* gate = world.persistentRoot().createChild("gate");
  // Without a mode the gate turns the short way round: -50 degrees at half time reads back as 310,
  // and -100 at the end as 260.
  Tweens::rotateLocal(*gate, Vec3(0.f, -100.f, 0.f), 2.f).setEase(Ease::Linear);
  step(1.f);
  EXPECT_NEAR(gate->localEulerAngles().y, 310.f, 1e-3f);
  step(1.f);
  EXPECT_NEAR(gate->localEulerAngles().y, 260.f, 1e-3f);
}

TEST_F(TweensTest, ValueTweensIntegerRoundingAndDelays) {
  std::vector<int> seen;
  Tweens::intValue(100, 40, 0.6f, [&](int v) { seen.push_back(v); }).setEase(Ease::Linear);
  for (int i = 0; i < 6; ++i) step(0.1f);
  // A fall of 60 over six steps is 10 per step, and the setter runs once in each.
  const std::vector<int> expected = {100, 90, 80, 70, 60, 50, 40};
  // The first update starts the tween at 0.1 s, so 100 is never shown on its own.
  EXPECT_EQ(seen, std::vector<int>(expected.begin() + 1, expected.end()));

  int fired = 0;
  Tweens::delay(0.3f).onComplete([&] { ++fired; });
  step(0.2f);
  EXPECT_EQ(fired, 0);
  step(0.1f);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweensTest, FrameDelaysCountFramesNotTime) {
  int fired = 0;
  // With the scale at 0 and steps of 0 s, the frame count is the only thing that can move the
  // delay on.
  Time::setTimeScale(0.f);
  Tweens::delayFrames(2).onComplete([&] { ++fired; });
  step(0.f);
  EXPECT_EQ(fired, 0);
  step(0.f);
  EXPECT_EQ(fired, 1);
  // A delay of no frames is finished by the next update.
  Tweens::delayFrames(0).onComplete([&] { ++fired; });
  step(0.f);
  EXPECT_EQ(fired, 2);
}

TEST_F(TweensTest, EngineTweenPhaseDrivesTweens) {
  EngineOptions options;
  options.headless = true;
  Engine engine(options);
  ASSERT_TRUE(engine.startHeadlessForTests());
  // Connects the tweens to the engine's frame, so no step() is needed. The node animated here
  // belongs to the engine's own world, not the fixture's.
  Tweens::install(engine);
  Node* n = engine.world().persistentRoot().createChild("n");
  Tweens::moveLocalX(*n, 1.f, 0.5f).setEase(Ease::Linear);
  // Fifteen frames bring a 0.5 s tween to its middle, so each headless frame counts as a sixtieth
  // of a second.
  for (int i = 0; i < 15; ++i) engine.frame();
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-4f);
  for (int i = 0; i < 15; ++i) engine.frame();
  // The end value is checked more tightly than the midpoint, because a finished tween takes its
  // target rather than a sum of small time steps.
  EXPECT_FLOAT_EQ(n->localPosition().x, 1.f);
}

}  // namespace
