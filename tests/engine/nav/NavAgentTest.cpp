#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/World.h"

namespace {

using engine::NavAgent;
using engine::NavMeshBuilder;
using engine::NavMeshInput;
using engine::Node;
using engine::Vec3;

constexpr float kDt = 1.f / 60.f;

float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavMeshInput in;
    in.addGround({0, 0, 0}, 40, 40);
    in.addObstacle({0, 3, 0}, {10, 6, 10});  // a closed building in the middle
    in.addGround({60, 0, 0}, 10, 10);        // an island out of reach
    yard = NavMeshBuilder::build(in).mesh;
    ASSERT_TRUE(yard);
    nav.setMesh(yard);
  }
  NavAgent* agent(const std::string& name, const Vec3& pos, float speed = 3.5f) {
    Node* n = world.sceneRoot().createChild(name);
    n->setPosition(pos);
    NavAgent* a = n->addComponent<NavAgent>();
    a->speed = speed;
    a->radius = 0.4f;
    return a;
  }
  // The next navigation update plans what was asked (at 0 s nothing moves).
  void plan() { nav.update(0.f); }
  // Steps until the agent counts as arrived (as the game checks it) or the frame limit.
  int walk(NavAgent* a, int maxFrames, const std::function<void()>& eachFrame = {}) {
    for (int f = 0; f < maxFrames; ++f) {
      nav.update(kDt);
      if (eachFrame) eachFrame();
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance) return f;
    }
    return -1;
  }

  engine::World world;
  engine::NavWorld nav;
  std::shared_ptr<engine::NavMesh> yard;
};

TEST_F(NavAgentTest, WalksAroundABuildingToItsDestination) {
  NavAgent* a = agent("zombie", {-12, 0, 1});
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->setDestination({12, 0, -1}));
  // Asked for, not planned yet: the agent has no path and would stand.
  EXPECT_TRUE(a->pathPending());
  EXPECT_FALSE(a->hasPath());
  EXPECT_EQ(a->remainingDistance(), 0.f);
  plan();
  // Planned in the next update: nothing pending, and the distance is the way around, not through.
  EXPECT_FALSE(a->pathPending());
  EXPECT_TRUE(a->pathComplete());
  EXPECT_GT(a->remainingDistance(), 25.f);
  const float planned = a->remainingDistance();

  bool entered = false;
  float fastest = 0.f;
  const int frames = walk(a, 60 * 20, [&] {
    const Vec3 p = a->node().position();
    if (std::abs(p.x) < 5.f && std::abs(p.z) < 5.f) entered = true;
    fastest = std::max(fastest, glm::length(a->velocity()));
  });
  ASSERT_GE(frames, 0) << "never arrived; stuck at " << a->node().position().x << ", " << a->node().position().z;
  EXPECT_FALSE(entered);
  EXPECT_LT(flatDistance(a->node().position(), {12, 0, -1}), 0.05f);
  EXPECT_LE(fastest, 3.5f + 1e-3f);
  EXPECT_GT(fastest, 3.4f);
  // Walking time is about the planned length at full speed, plus speeding up and braking.
  EXPECT_NEAR(frames * kDt, planned / 3.5f, 1.f);
  // At the end it stands still, facing the way it walked.
  for (int i = 0; i < 30; ++i) nav.update(kDt);
  EXPECT_LT(glm::length(a->velocity()), 1e-3f);
  EXPECT_LT(flatDistance(a->node().position(), {12, 0, -1}), 0.05f);
}

TEST_F(NavAgentTest, NewDestinationReplacesTheOldInTheNextUpdateAndStoppingDistanceCountsAsArrival) {
  NavAgent* a = agent("zombie", {-15, 0, -15});
  a->stoppingDistance = 2.f;
  ASSERT_TRUE(a->setDestination({-15, 0, 15}));
  plan();
  EXPECT_NEAR(a->remainingDistance(), 30.f, 0.1f);
  for (int i = 0; i < 60; ++i) nav.update(kDt);
  const Vec3 goal(-5, 0, a->node().position().z);
  ASSERT_TRUE(a->setDestination(goal));
  // Until it is planned the old path still holds (it is long: the game must not take it for arrival).
  EXPECT_TRUE(a->pathPending());
  EXPECT_GT(a->remainingDistance(), 20.f);
  EXPECT_NEAR(a->destination().x, -5.f, 0.1f);
  plan();
  EXPECT_FALSE(a->pathPending());
  EXPECT_NEAR(a->remainingDistance(), flatDistance(a->node().position(), goal), 0.1f);
  const int frames = walk(a, 600);
  ASSERT_GE(frames, 0);
  // It stops about the stopping distance short, on its side of the building.
  EXPECT_NEAR(a->remainingDistance(), 2.f, 0.3f);
  for (int i = 0; i < 60; ++i) nav.update(kDt);
  EXPECT_NEAR(flatDistance(a->node().position(), a->destination()), 2.f, 0.3f);
}

TEST_F(NavAgentTest, UnreachableDestinationEndsAtThePartialPathsEnd) {
  NavAgent* a = agent("refugee", {-10, 0, -15});
  ASSERT_TRUE(a->setDestination({60, 0, 0}));
  plan();
  EXPECT_FALSE(a->pathPending());
  EXPECT_FALSE(a->pathComplete());
  EXPECT_GT(a->destination().x, 18.f);
  EXPECT_LT(a->destination().x, 20.f);
  ASSERT_GE(walk(a, 60 * 20), 0);
  EXPECT_LT(flatDistance(a->node().position(), a->destination()), 0.05f);
  // A target with no mesh near it at all is refused and the old path stays.
  EXPECT_FALSE(a->setDestination({0, 0, 400}));
  EXPECT_TRUE(a->hasPath());
}

TEST_F(NavAgentTest, StoppedAndDisabledAgentsStayPutAndStoppingThemIsHarmless) {
  NavAgent* a = agent("zombie", {-15, 0, -15});
  ASSERT_TRUE(a->setDestination({15, 0, -15}));
  a->setStopped(true);
  for (int i = 0; i < 60; ++i) nav.update(kDt);
  EXPECT_LT(flatDistance(a->node().position(), {-15, 0, -15}), 1e-3f);
  EXPECT_FALSE(a->pathPending());
  a->setStopped(false);
  for (int i = 0; i < 60; ++i) nav.update(kDt);
  EXPECT_GT(a->node().position().x, -13.f);

  // Disabled: stopping and destinations do nothing; time passing moves nothing.
  a->setEnabled(false);
  a->setStopped(true);
  EXPECT_FALSE(a->isStopped());
  EXPECT_FALSE(a->setDestination({0, 0, 15}));
  const Vec3 parked = a->node().position();
  for (int i = 0; i < 60; ++i) nav.update(kDt);
  EXPECT_EQ(a->node().position(), parked);

  // Off the mesh (far from any ground): the same.
  NavAgent* lost = agent("lost", {200, 0, 200});
  EXPECT_FALSE(lost->isOnNavMesh());
  lost->setStopped(true);
  EXPECT_FALSE(lost->isStopped());
  EXPECT_FALSE(lost->setDestination({0, 0, 15}));
  nav.update(kDt);
  EXPECT_EQ(lost->node().position(), Vec3(200, 0, 200));
  // Placed on the ground by the game, it binds there.
  lost->node().setPosition({-15, 0.3f, 15});
  nav.update(kDt);
  EXPECT_TRUE(lost->isOnNavMesh());
  EXPECT_NEAR(lost->node().position().y, 0.f, 0.25f);
}

TEST_F(NavAgentTest, EnablingBindsToTheCurrentMeshAtTheNodesPosition) {
  NavAgent* a = agent("zombie", {-15, 0, -15});
  a->setEnabled(false);
  // The battle is won: the next stage's mesh replaces this one while agents are parked.
  NavMeshInput next;
  next.addGround({100, 0, 100}, 30, 30);
  auto stage2 = NavMeshBuilder::build(next).mesh;
  ASSERT_TRUE(stage2);
  nav.setMesh(stage2);
  yard.reset();                        // the old mesh is gone for good
  a->node().setPosition({95, 0, 95});  // the pool places it on the new stage
  a->setEnabled(true);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->setDestination({105, 0, 105}));
  plan();
  EXPECT_TRUE(a->pathComplete());
  ASSERT_GE(walk(a, 600), 0);
  EXPECT_LT(flatDistance(a->node().position(), {105, 0, 105}), 0.05f);

  // An enabled agent carried across a swap rebinds and keeps walking to its destination.
  ASSERT_TRUE(a->setDestination({90, 0, 110}));
  NavMeshInput bigger = next;
  bigger.addGround({100, 0, 130}, 30, 30);
  nav.setMesh(NavMeshBuilder::build(bigger).mesh);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->destination().x, 90.f, 0.1f);
  ASSERT_GE(walk(a, 600), 0);
}

TEST_F(NavAgentTest, PushBackMovesTheAgentThenSteeringWinsAgain) {
  NavAgent* a = agent("zombie", {-15, 0, -15});
  ASSERT_TRUE(a->setDestination({15, 0, -15}));
  for (int i = 0; i < 60; ++i) nav.update(kDt);
  const Vec3 before = a->node().position();
  // Hit from the front: thrown back along -x (the upward part of the push is ignored).
  a->setVelocity(glm::normalize(Vec3(-1, 1, 0)) * 2.3f * 3.f);
  nav.update(kDt);
  EXPECT_LT(a->node().position().x, before.x);
  EXPECT_NEAR(a->node().position().y, 0.f, 0.25f);
  ASSERT_GE(walk(a, 60 * 15), 0);
  EXPECT_LT(flatDistance(a->node().position(), {15, 0, -15}), 0.05f);
}

TEST_F(NavAgentTest, AgentsKeepApartAndTurnTowardsWhereTheyGo) {
  // Two agents walking head-on along one line, and a third sent to where the first stands.
  NavAgent* a = agent("a", {-15, 0, 15});
  NavAgent* b = agent("b", {15, 0, 15});
  ASSERT_TRUE(a->setDestination({15, 0, 15}));
  ASSERT_TRUE(b->setDestination({-15, 0, 15}));
  float closest = 100.f;
  for (int f = 0; f < 60 * 15; ++f) {
    nav.update(kDt);
    closest = std::min(closest, flatDistance(a->node().position(), b->node().position()));
  }
  EXPECT_GT(closest, 0.6f);  // never more than a little inside each other (radii 0.4 + 0.4)
  EXPECT_LT(flatDistance(a->node().position(), {15, 0, 15}), 0.3f);
  EXPECT_LT(flatDistance(b->node().position(), {-15, 0, 15}), 0.3f);
  // Each faces the way it went: +x for a, -x for b.
  EXPECT_GT(a->node().forward().x, 0.9f);
  EXPECT_LT(b->node().forward().x, -0.9f);

  // Sent to the very spot where another stands, an agent stops beside it.
  NavAgent* c = agent("c", {15, 0, 10});
  ASSERT_TRUE(c->setDestination(a->node().position()));
  for (int f = 0; f < 60 * 5; ++f) nav.update(kDt);
  EXPECT_GT(flatDistance(a->node().position(), c->node().position()), 0.7f);
}

TEST_F(NavAgentTest, FeetStayOnTheGroundUpAndDownARamp) {
  NavMeshInput in;
  in.addGround({-5, 0, 0}, 10, 10);
  in.addQuad({0, 0, -5}, {0, 0, 5}, {10, 2, 5}, {10, 2, -5});
  in.addGround({15, 2, 0}, 10, 10);
  nav.setMesh(NavMeshBuilder::build(in).mesh);
  NavAgent* a = agent("zombie", {-8, 0, 0});
  ASSERT_TRUE(a->setDestination({18, 2, 0}));
  float worst = 0.f;
  ASSERT_GE(walk(a, 60 * 15,
                 [&] {
                   const Vec3 p = a->node().position();
                   const float ground = p.x <= 0.f ? 0.f : p.x >= 10.f ? 2.f : p.x * 0.2f;
                   worst = std::max(worst, std::abs(p.y - ground));
                 }),
            0);
  EXPECT_LT(worst, 0.01f);
}

TEST_F(NavAgentTest, TurnsAtItsAngularSpeed) {
  NavAgent* a = agent("zombie", {-15, 0, -15});
  a->angularSpeed = 90.f;
  // Facing +z, sent along +x: a quarter turn at 90 degrees per second takes about a second.
  ASSERT_TRUE(a->setDestination({15, 0, -15}));
  for (int i = 0; i < 30; ++i) nav.update(kDt);
  const Vec3 f = a->node().forward();
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 45.f, 3.f);
  for (int i = 0; i < 40; ++i) nav.update(kDt);
  EXPECT_GT(a->node().forward().x, 0.99f);
}

TEST_F(NavAgentTest, FollowingAMovingTargetTracksIt) {
  // A follower re-sends the target's present position every frame.
  NavAgent* a = agent("zombie", {-15, 0, -15});
  Vec3 target(-15, 0, 15);
  for (int f = 0; f < 60 * 22; ++f) {
    target.x = std::min(15.f, target.x + 1.5f * kDt);  // the refugee walks along the north edge
    ASSERT_TRUE(a->setDestination(target));
    nav.update(kDt);
    // Each re-send is followed by stretching the path or planned in that same update.
    EXPECT_FALSE(a->pathPending());
  }
  EXPECT_LT(flatDistance(a->node().position(), target), 0.1f);
  EXPECT_NEAR(a->remainingDistance(), flatDistance(a->node().position(), target), 0.1f);
}

// Forty zombies turning to chase at once: their paths come over several updates, first asked
// first served, each the same path an unhurried search finds. Waiting, an agent with no path
// stands; one with an old path walks on along it.
TEST_F(NavAgentTest, PathsArePlannedWithinTheBudgetFirstAskedFirstServed) {
  std::vector<NavAgent*> crowd;
  std::vector<float> expected;
  for (int i = 0; i < 6; ++i) {
    NavAgent* a = agent("zombie" + std::to_string(i), {-15.f + 2.f * i, 0, -15});
    ASSERT_TRUE(a->setDestination({15.f - 2.f * i, 0, 15}));
    plan();
    expected.push_back(a->remainingDistance());
    a->resetPath();
    crowd.push_back(a);
  }
  // A walker already under way, sent elsewhere last.
  NavAgent* walker = agent("walker", {-15, 0, 12});
  ASSERT_TRUE(walker->setDestination({15, 0, 12}));
  plan();
  ASSERT_TRUE(walker->hasPath());

  nav.setPathBudget(3);
  for (size_t i = 0; i < crowd.size(); ++i) ASSERT_TRUE(crowd[i]->setDestination({15.f - 2.f * i, 0, 15}));
  ASSERT_TRUE(walker->setDestination({-15, 0, 12}));
  EXPECT_EQ(nav.pendingPaths(), crowd.size() + 1);
  const Vec3 walkerStart = walker->node().position();
  std::vector<int> plannedAt(crowd.size(), -1);
  int updates = 0;
  for (; updates < 200 && nav.pendingPaths() > 0; ++updates) {
    std::vector<Vec3> before;
    for (NavAgent* a : crowd) before.push_back(a->node().position());
    nav.update(kDt);
    for (size_t i = 0; i < crowd.size(); ++i) {
      if (plannedAt[i] < 0 && !crowd[i]->pathPending()) plannedAt[i] = updates;
      // Still waiting: nowhere to go yet.
      if (crowd[i]->pathPending()) {
        EXPECT_LT(flatDistance(crowd[i]->node().position(), before[i]), 1e-4f) << i;
      }
    }
    if (walker->pathPending()) {
      EXPECT_TRUE(walker->hasPath());
    }
  }
  ASSERT_EQ(nav.pendingPaths(), 0u);
  EXPECT_GT(updates, 6) << "a budget of 3 steps cannot plan seven paths around a building in one update";
  // The walker kept walking east along its old path while its new one waited.
  EXPECT_GT(walker->node().position().x, walkerStart.x + 0.5f);
  for (size_t i = 0; i < crowd.size(); ++i) {
    ASSERT_GE(plannedAt[i], 0);
    if (i > 0) {
      EXPECT_GE(plannedAt[i], plannedAt[i - 1]) << "served out of order";
    }
    EXPECT_TRUE(crowd[i]->pathComplete());
  }
  EXPECT_GT(plannedAt.back(), plannedAt.front());
  // Planned in pieces, each path is the one found at once (less the little walked since).
  for (size_t i = 0; i < crowd.size(); ++i)
    EXPECT_NEAR(crowd[i]->remainingDistance() + flatDistance(crowd[i]->node().position(), {-15.f + 2.f * i, 0, -15}), expected[i], 0.5f)
        << i;
  for (NavAgent* a : crowd) ASSERT_GE(walk(a, 60 * 20), 0);
  ASSERT_GE(walk(walker, 60 * 20), 0);
  EXPECT_LT(flatDistance(walker->node().position(), {-15, 0, 12}), 0.05f);
}

// A follower re-sending a moving target every frame while its request waits keeps its place
// in the queue and ends at the latest target; agents disabled or destroyed while waiting or
// being searched leave the queue.
TEST_F(NavAgentTest, WaitingRequestsTakeTheLatestTargetAndLeaveWithTheirAgent) {
  nav.setPathBudget(2);
  NavAgent* first = agent("first", {-15, 0, -15});
  NavAgent* follower = agent("follower", {-15, 0, 15});
  NavAgent* parked = agent("parked", {15, 0, -15});
  ASSERT_TRUE(first->setDestination({15, 0, 15}));
  ASSERT_TRUE(follower->setDestination({15, 0, -12}));
  ASSERT_TRUE(parked->setDestination({-15, 0, 15}));
  EXPECT_EQ(nav.pendingPaths(), 3u);
  parked->setEnabled(false);
  EXPECT_FALSE(parked->pathPending());
  EXPECT_EQ(nav.pendingPaths(), 2u);
  nav.update(kDt);  // the first search is under way
  first->node().removeComponent(first);
  EXPECT_EQ(nav.pendingPaths(), 1u);
  Vec3 target(15, 0, -12);
  int frames = 0;
  for (; frames < 60 * 30; ++frames) {
    target.z = std::min(12.f, target.z + 1.f * kDt);
    ASSERT_TRUE(follower->setDestination(target));
    nav.update(kDt);
    if (flatDistance(follower->node().position(), target) < 0.1f) break;
  }
  EXPECT_LT(frames, 60 * 30) << "never caught up: its request was starved";
  EXPECT_EQ(nav.pendingPaths(), 0u);
}

}  // namespace
