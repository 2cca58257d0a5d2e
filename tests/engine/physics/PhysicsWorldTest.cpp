#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Node;
using engine::PhysicsWorld;
using engine::QueryFilter;
using engine::RaycastHit;
using engine::RigidBody;
using engine::Vec3;

class PhysicsTest : public ::testing::Test {
 protected:
  engine::World world;
  PhysicsWorld physics;

  Node* node(const std::string& name, const Vec3& pos, int layer = 0, Node* parent = nullptr) {
    Node* n = (parent ? parent : &world.sceneRoot())->createChild(name);
    n->setLocalPosition(pos);
    n->setLayer(layer);
    return n;
  }
  BoxCollider* box(const std::string& name, const Vec3& pos, int layer = 0, const Vec3& size = Vec3(1.f)) {
    return node(name, pos, layer)->addComponent<BoxCollider>(size);
  }
  std::vector<std::string> names(const RaycastHit* hits, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(hits[i].node->name());
    return out;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.step(physics.fixedTimeStep());
  }
};

TEST_F(PhysicsTest, RaycastAllReturnsNearestFirstFilteredByMask) {
  // Created far to near, so the answer's order cannot come from creation order.
  box("d", {0, 0, 20}, 3);
  box("c", {0, 0, 15}, 1);
  box("b", {0, 0, 10}, 2);
  box("a", {0, 0, 5}, 1);
  box("door", {0, 0, 7}, 1)->setTrigger(true);
  box("aside", {5, 0, 12}, 1);

  struct Case {
    const char* what;
    QueryFilter filter;
    int capacity;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"every layer", {}, 10, {"a", "b", "c", "d"}},
      {"layer 1 only", {1u << 1}, 10, {"a", "c"}},
      {"layers 2 and 3", {(1u << 2) | (1u << 3)}, 10, {"b", "d"}},
      {"no layer in the mask", {1u << 9}, 10, {}},
      {"triggers when asked", {0xFFFFFFFFu, true}, 10, {"a", "door", "b", "c", "d"}},
      {"buffer keeps the nearest", {}, 2, {"a", "b"}},
      {"one slot", {1u << 1}, 1, {"a"}},
  };
  for (const Case& c : cases) {
    RaycastHit hits[10];
    const int n = physics.raycastAll({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, hits, c.capacity, c.filter);
    EXPECT_EQ(names(hits, n), c.expected) << c.what;
  }

  RaycastHit hits[10];
  ASSERT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 2}, 100.f, hits, 10), 4);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, -1.f, 1e-3f);
  EXPECT_EQ(hits[0].collider, hits[0].node->getComponent<BoxCollider>());
  EXPECT_NEAR(hits[3].distance, 19.5f, 1e-3f);
  // A short ray stops short.
  EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 12.f, hits, 10), 2);
}

TEST_F(PhysicsTest, FullBufferStillHoldsTheWallInFrontOfACrowd) {
  // A crowd far behind a wall, created before it: the buffer must keep the wall.
  for (int i = 0; i < 25; ++i) box("zombie" + std::to_string(i), {0, 0, 60.f + i * 2.f}, 17, Vec3(0.6f));
  box("wall", {0, 0, 30}, 18, {10, 10, 0.5f});
  RaycastHit hits[10];
  const int n = physics.raycastAll({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, hits, 10);
  ASSERT_EQ(n, 10);
  EXPECT_EQ(hits[0].node->name(), "wall");
  for (int i = 1; i < n; ++i) {
    EXPECT_EQ(hits[i].node->name(), "zombie" + std::to_string(i - 1));
    EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  }
}

TEST_F(PhysicsTest, MeshColliderGivesOneHitPerColliderAtItsNearestFace) {
  // A closed box made of triangles: the ray crosses two faces of one collider.
  auto mesh = std::make_shared<engine::CollisionMesh>();
  const float h = 1.f;
  for (int i = 0; i < 8; ++i) mesh->vertices.push_back({(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h});
  const uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (auto& f : faces) mesh->indices.insert(mesh->indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  node("crate", {0, 0, 10})->addComponent<engine::MeshCollider>(mesh);
  node("ball", {0, 0, 14})->addComponent<engine::SphereCollider>(0.5f);
  RaycastHit hits[10];
  const int n = physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100.f, hits, 10);
  ASSERT_EQ(names(hits, n), (std::vector<std::string>{"crate", "ball"}));
  EXPECT_NEAR(hits[0].distance, 9.f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, -1.f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 13.5f, 1e-2f);
}

TEST_F(PhysicsTest, ClosestHitSkipsTriggersAndTheCastersOwnColliders) {
  // A barrel probing straight down from just above itself must find the ground below.
  box("ground", {0, -0.5f, 0}, 18, {50, 1, 50});
  Node* barrel = node("barrel", {0, 0.6f, 0}, 20);
  barrel->addComponent<engine::CapsuleCollider>(0.4f, 1.2f);
  Node* lid = node("lid", {0, 0.6f, 0}, 20, barrel);
  lid->addComponent<BoxCollider>(Vec3(0.8f, 0.05f, 0.8f));
  box("door", {0, 0.3f, 0}, 20, Vec3(3.f))->setTrigger(true);

  RaycastHit hit;
  const Vec3 from = barrel->position() + Vec3(0, 1.22f, 0);
  ASSERT_TRUE(physics.raycast(from, {0, -1, 0}, 50.f, hit));
  EXPECT_EQ(hit.node->name(), "lid");

  QueryFilter own;
  own.ignoreRoot = barrel;
  ASSERT_TRUE(physics.raycast(from, {0, -1, 0}, 50.f, hit, own));
  EXPECT_EQ(hit.node->name(), "ground");
  EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);

  own.includeTriggers = true;
  ASSERT_TRUE(physics.raycast(from, {0, -1, 0}, 50.f, hit, own));
  EXPECT_EQ(hit.node->name(), "door");

  QueryFilter sceneOnly{1u << 17};
  EXPECT_FALSE(physics.raycast(from, {0, -1, 0}, 50.f, hit, sceneOnly));
}

TEST_F(PhysicsTest, QueriesSeeNodeMovesWithoutAStep) {
  BoxCollider* b = box("zombie", {0, 0, 10}, 21);
  Node* holder = node("holder", {0, 0, 0});
  Node* head = node("head", {0, 0, 0}, 17, holder);
  head->addComponent<engine::SphereCollider>(0.3f);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 21}));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  b->node().setPosition({0, 0, 30});
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 21}));
  EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);

  // A child collider follows its parent, and a layer change is seen too.
  holder->setPosition({0, 0, 20});
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 17}));
  EXPECT_EQ(hit.node, head);
  EXPECT_NEAR(hit.distance, 19.7f, 1e-2f);
  head->setLayer(5);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 17}));

  // A scale change resizes the shape.
  b->node().setLocalScale(Vec3(4.f));
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 21}));
  EXPECT_NEAR(hit.distance, 28.f, 1e-2f);

  // Disabled colliders are gone from queries; enabled again they are back.
  b->setEnabled(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 21}));
  b->node().setActive(true);
  b->setEnabled(true);
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 21}));
  b->node().setActive(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, {1u << 21}));
  EXPECT_EQ(physics.colliderCount(), 1u);
}

// A hit zone on a joint two levels down: the figure walks and its spine turns between shots,
// sometimes several times without a query in between; every shot sees the last pose.
TEST_F(PhysicsTest, HitZonesOnTurningJointsFollowEveryPose) {
  Node* figure = node("figure", {0, 0, 10});
  Node* spine = node("spine", {0, 1, 0}, 0, figure);
  Node* arm = node("arm", {1, 0, 0}, 17, spine);
  arm->addComponent<engine::SphereCollider>(0.25f);
  RaycastHit hit;
  const QueryFilter zones{1u << 17};
  // Shoots straight down at (x, z) and answers whether the arm was hit.
  auto armAt = [&](float x, float z) { return physics.raycast({x, 10, z}, {0, -1, 0}, 20.f, hit, zones) && hit.node == arm; };
  EXPECT_TRUE(armAt(1, 10));
  spine->setLocalEulerAngles({0, 90, 0});  // the arm swings from +x to -z
  EXPECT_FALSE(armAt(1, 10));
  EXPECT_TRUE(armAt(0, 9));
  figure->setPosition({0, 0, 12});  // two moves before the next shot
  figure->setPosition({0, 0, 14});
  EXPECT_TRUE(armAt(0, 13));
  EXPECT_FALSE(armAt(0, 11));
  spine->setLocalEulerAngles({0, 180, 0});
  figure->setLocalScale(Vec3(2.f));  // the figure doubles: the arm is 2 units out
  EXPECT_TRUE(armAt(-2, 14));
  physics.step(physics.fixedTimeStep());  // a step in between changes nothing
  EXPECT_TRUE(armAt(-2, 14));
  arm->setLayer(3);
  EXPECT_FALSE(armAt(-2, 14));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOnce) {
  box("near", {2, 0, 0}, 21);
  box("edge", {0, 0, 3.4f}, 22);  // face at 2.9: inside a radius of 3
  box("far", {0, 0, 5}, 21);
  box("item", {-2, 0, 0}, 20);
  box("door", {0, 2, 0}, 20)->setTrigger(true);
  Node* multi = node("multi", {0, -2, 0}, 21);
  multi->addComponent<BoxCollider>(Vec3(1.f));
  multi->addComponent<engine::SphereCollider>(0.8f);

  auto names = [&](const QueryFilter& f, int capacity = 100) {
    Collider* out[100];
    const int n = physics.overlapSphere({0, 0, 0}, 3.f, out, capacity, f);
    std::vector<std::string> s;
    for (int i = 0; i < n; ++i) s.push_back(out[i]->node().name() + ":" + out[i]->typeName());
    std::sort(s.begin(), s.end());
    return s;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names({}), (V{"edge:BoxCollider", "item:BoxCollider", "multi:BoxCollider", "multi:SphereCollider", "near:BoxCollider"}));
  EXPECT_EQ(names({(1u << 20) | (1u << 21) | (1u << 22), true}), (V{"door:BoxCollider", "edge:BoxCollider", "item:BoxCollider",
                                                                    "multi:BoxCollider", "multi:SphereCollider", "near:BoxCollider"}));
  EXPECT_EQ(names({1u << 22}), (V{"edge:BoxCollider"}));
  EXPECT_EQ(names({}, 2).size(), 2u);
}

TEST_F(PhysicsTest, OverlapSphereIsExactAtTurnedBoxesCornersAndFaces) {
  // A box turned 45 degrees: its bounds reach into the sphere long before the box does.
  Collider* out[8];
  BoxCollider* turned = box("turned", {0, 0, 4.3f}, 21, {2, 2, 2});
  turned->node().setLocalEulerAngles({0, 45, 0});
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 2.8f, out, 8), 0) << "the corner at 4.3 - 1.414 = 2.886 is outside";
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 2.95f, out, 8), 1) << "and inside a radius of 2.95";
  // A long flat box seen edge-on: its face at 1.5 from the centre, offset by its collider centre.
  BoxCollider* slab = box("slab", {0, 10, 0}, 21, {8, 0.2f, 8});
  slab->setCenter({0, -0.4f, 0});
  EXPECT_EQ(physics.overlapSphere({3, 11.2f, 3}, 1.49f, out, 8), 0);
  ASSERT_EQ(physics.overlapSphere({3, 11.2f, 3}, 1.51f, out, 8), 1);
  EXPECT_EQ(out[0], slab);
}

struct TriggerLog {
  std::vector<std::string> lines;
  void watch(Collider& trigger) {
    trigger.setOnTriggerEnter([this, &trigger](Collider& other) { lines.push_back(trigger.node().name() + "+" + other.node().name()); });
    trigger.setOnTriggerExit([this, &trigger](Collider& other) { lines.push_back(trigger.node().name() + "-" + other.node().name()); });
  }
};

TEST_F(PhysicsTest, TriggerSeesAnAgentMovedCharacterEnterAndLeave) {
  box("ground", {0, -0.5f, 0}, 18, {100, 1, 100});
  BoxCollider* door = box("door", {10, 1, 0}, 20, {2, 2, 2});
  door->setTrigger(true);
  physics.setLayersCollide(20, 18, false);  // the door ignores the ground it stands on
  TriggerLog log;
  log.watch(*door);
  // A character moved by setting its node's position (as an agent does), no rigid body.
  Node* zombie = node("zombie", {0, 0.9f, 0}, 21);
  zombie->addComponent<BoxCollider>(Vec3(0.6f, 1.8f, 0.6f));

  steps(2);
  EXPECT_TRUE(log.lines.empty());
  for (int i = 0; i < 60; ++i) {
    zombie->setPosition(zombie->position() + Vec3(0.3f, 0, 0));
    steps(1);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"door+zombie", "door-zombie"}));

  // Layers the matrix keeps apart are not noticed.
  log.lines.clear();
  physics.setLayersCollide(20, 21, false);
  zombie->setPosition({10, 0.9f, 0});
  steps(2);
  EXPECT_TRUE(log.lines.empty());
  physics.setLayersCollide(20, 21, true);
  steps(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"door+zombie"}));

  // A collider switched off inside leaves silently; back on, it enters again.
  log.lines.clear();
  zombie->getComponent<BoxCollider>()->setEnabled(false);
  steps(2);
  EXPECT_TRUE(log.lines.empty());
  zombie->getComponent<BoxCollider>()->setEnabled(true);
  steps(2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"door+zombie"}));

  // A disabled trigger reports nothing; enabled again it sees who is inside.
  log.lines.clear();
  door->setEnabled(false);
  steps(2);
  door->setEnabled(true);
  steps(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"door+zombie"}));
}

TEST_F(PhysicsTest, CallbacksForAnObjectParkedEarlierInTheStepAreSkipped) {
  BoxCollider* a = box("doorA", {0, 0, 0}, 20, Vec3(4.f));
  BoxCollider* b = box("doorB", {1, 0, 0}, 20, Vec3(4.f));
  a->setTrigger(true);
  b->setTrigger(true);
  Node* zombie = node("zombie", {0.5f, 0, 0}, 21);
  zombie->addComponent<BoxCollider>();
  int entersA = 0, entersB = 0;
  a->setOnTriggerEnter([&](Collider& other) {
    ++entersA;
    other.node().setActive(false);  // the character goes back to its pool
  });
  b->setOnTriggerEnter([&](Collider&) { ++entersB; });
  steps(1);
  EXPECT_EQ(entersA + entersB, 1);
  steps(3);
  EXPECT_EQ(entersA + entersB, 1);
}

TEST_F(PhysicsTest, StepsRunInFixedSubStepsOnScaledTime) {
  std::vector<float> seen;
  const int id = physics.addStepListener([&](float dt) { seen.push_back(dt); });
  physics.step(0.f);  // time stopped
  EXPECT_TRUE(seen.empty());
  physics.step(1.f / 30.f);
  EXPECT_EQ(seen.size(), 2u);
  for (int i = 0; i < 60; ++i) physics.step(1.f / 60.f);
  EXPECT_EQ(seen.size(), 62u);
  physics.step(1.f);  // a long stall runs at most the sub-step limit
  EXPECT_EQ(seen.size(), 66u);
  EXPECT_FLOAT_EQ(seen.front(), physics.fixedTimeStep());
  physics.removeStepListener(id);
  physics.step(1.f / 60.f);
  EXPECT_EQ(seen.size(), 66u);
}

TEST_F(PhysicsTest, BodiesFallAndMoveTheirNodesAndAreTeleportedByTheGame) {
  box("ground", {0, -0.5f, 0}, 0, {100, 1, 100});
  Node* n = node("crate", {0, 5, 0});
  n->addComponent<BoxCollider>();
  RigidBody* rb = n->addComponent<RigidBody>();
  ASSERT_TRUE(rb->simulated());
  steps(30);  // half a second of free fall
  EXPECT_NEAR(n->position().y, 5.f - 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_LT(rb->velocity().y, -4.f);
  steps(120);
  EXPECT_NEAR(n->position().y, 0.5f, 0.05f);  // resting on the ground

  // The game places the body somewhere else: the velocity it is given carries on from there.
  n->setPosition({20, 10, 0});
  rb->setVelocity({0, 0, 5});
  steps(6);
  EXPECT_NEAR(n->position().z, 0.5f, 0.05f);
  EXPECT_NEAR(n->position().x, 20.f, 1e-3f);
  EXPECT_GT(n->position().y, 9.f);

  // Parked and reused, a body starts at rest.
  n->setActive(false);
  n->setActive(true);
  EXPECT_EQ(rb->velocity(), Vec3(0.f));
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithFalloffAndLift) {
  physics.setGravity({0, 0, 0});
  auto piece = [&](const std::string& name, const Vec3& p) {
    Node* n = node(name, p);
    n->addComponent<BoxCollider>(Vec3(0.2f));
    return n->addComponent<RigidBody>();
  };
  RigidBody* nearPiece = piece("near", {2, 0, 0});
  RigidBody* farPiece = piece("far", {0, 0, 6});
  RigidBody* outside = piece("outside", {-12, 0, 0});
  for (RigidBody* b : {nearPiece, farPiece, outside}) b->addExplosionForce(500.f, {0, 0, 0}, 10.f, 3.f);
  const Vec3 vn = nearPiece->velocity(), vf = farPiece->velocity();
  EXPECT_GT(vn.x, 0.f);
  EXPECT_GT(vn.y, 0.f);  // lifted: the push comes from below the centre
  EXPECT_GT(vf.z, 0.f);
  EXPECT_GT(glm::length(vn), glm::length(vf));
  EXPECT_EQ(outside->velocity(), Vec3(0.f));
}

TEST_F(PhysicsTest, SweptCollisionStopsFastRocketsAtThinWalls) {
  for (bool continuous : {true, false}) {
    Node* wall = node("wall", {0, 0, 30}, 18);
    wall->addComponent<BoxCollider>(Vec3(10, 10, 0.2f));
    Node* rocket = node("rocket", {0, 0, 0}, 31);
    rocket->addComponent<BoxCollider>(Vec3(0.2f, 0.2f, 0.8f));
    RigidBody* rb = rocket->addComponent<RigidBody>();
    rb->setUseGravity(false);
    rb->setContinuous(continuous);
    rb->setVelocity({0, 0, 400});
    int contacts = 0;
    float speed = 0.f;
    rocket->getComponent<BoxCollider>()->setOnCollisionEnter([&](const engine::Contact& c) {
      ++contacts;
      speed = c.relativeSpeed;
      EXPECT_EQ(c.other->node().name(), "wall");
      EXPECT_LT(c.normal.z, -0.5f);  // pointing from the wall back at the rocket
    });
    steps(12);
    if (continuous) {
      EXPECT_EQ(contacts, 1);
      EXPECT_NEAR(speed, 400.f, 1.f);
      EXPECT_LT(rocket->position().z, 30.f);
    } else {
      EXPECT_EQ(contacts, 0) << "without swept collision a 400 m/s body tunnels";
      EXPECT_GT(rocket->position().z, 60.f);
    }
    wall->setActive(false);
    rocket->setActive(false);
  }
}

TEST_F(PhysicsTest, ContactReportsImpactSpeedAndATriggerBodyPassesThrough) {
  box("ground", {0, -0.5f, 0}, 18, {100, 1, 100});
  Node* ball = node("debris", {0, 5.5f, 0}, 20);
  auto* col = ball->addComponent<engine::SphereCollider>(0.5f);
  RigidBody* rb = ball->addComponent<RigidBody>();
  std::vector<float> speeds;
  col->setOnCollisionEnter([&](const engine::Contact& c) {
    speeds.push_back(c.relativeSpeed);
    EXPECT_EQ(c.self, col);
    EXPECT_NEAR(c.normal.y, 1.f, 0.05f);
  });
  steps(120);
  ASSERT_GE(speeds.size(), 1u);
  EXPECT_NEAR(speeds[0], std::sqrt(2.f * 9.81f * 5.f), 0.5f);

  // Turned into a trigger, it no longer rests on anything and queries skip it.
  speeds.clear();
  col->setTrigger(true);
  EXPECT_TRUE(rb->simulated());
  steps(30);
  EXPECT_LT(ball->position().y, -0.5f);
  EXPECT_TRUE(speeds.empty());
  Collider* out[4];
  EXPECT_EQ(physics.overlapSphere(ball->position(), 0.6f, out, 4), 1);  // only the ground
  EXPECT_EQ(out[0]->node().name(), "ground");
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichBodiesCollide) {
  box("ground", {0, -0.5f, 0}, 18, {100, 1, 100});
  for (bool collide : {true, false}) {
    physics.setLayersCollide(20, 18, collide);
    Node* crate = node("crate", {0, 2, 0}, 20);
    crate->addComponent<BoxCollider>();
    crate->addComponent<RigidBody>();
    steps(90);
    if (collide)
      EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
    else
      EXPECT_LT(crate->position().y, -2.f);
    crate->setActive(false);
  }
  // Queries ignore the matrix: the ground is still found by a ray from a layer it ignores.
  RaycastHit hit;
  EXPECT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10.f, hit, {1u << 18}));
}

TEST_F(PhysicsTest, ContactCallbackThatParksTheBodySkipsItsOtherContacts) {
  physics.setGravity({0, 0, 0});
  box("wallL", {-0.6f, 0, 5}, 18, {1, 4, 0.2f});
  box("wallR", {0.6f, 0, 5}, 18, {1, 4, 0.2f});
  Node* rocket = node("rocket", {0, 0, 0}, 31);
  auto* col = rocket->addComponent<BoxCollider>(Vec3(1.f, 0.3f, 0.3f));
  rocket->addComponent<RigidBody>()->setVelocity({0, 0, 10});
  int contacts = 0;
  col->setOnCollisionEnter([&](const engine::Contact&) {
    ++contacts;
    rocket->setActive(false);  // explodes and goes back to the pool
  });
  steps(30);
  EXPECT_EQ(contacts, 1);
}

TEST_F(PhysicsTest, PooledObjectsComeBackFromTheirParkingPlace) {
  box("wall", {0, 0, 20}, 18, {10, 10, 0.5f});
  Node* rocket = node("rocket", {0, 0, 0}, 31);
  auto* col = rocket->addComponent<BoxCollider>(Vec3(0.2f, 0.2f, 0.8f));
  RigidBody* rb = rocket->addComponent<RigidBody>();
  rb->setUseGravity(false);
  rb->setContinuous(true);
  int contacts = 0;
  col->setOnCollisionEnter([&](const engine::Contact&) {
    ++contacts;
    col->setTrigger(true);  // explodes once
    rocket->setActive(false);
  });
  for (int round = 0; round < 3; ++round) {
    // Taken from the pool: placed at the muzzle, made solid, launched.
    rocket->setPosition({0, 0, 0});
    rocket->setActive(true);
    col->setTrigger(false);
    rb->setVelocity({0, 0, 200});
    steps(20);
    EXPECT_EQ(contacts, round + 1);
    EXPECT_FALSE(rocket->activeInHierarchy());
    // Parked: no query finds it, even where it stopped.
    Collider* out[4];
    EXPECT_EQ(physics.overlapSphere(rocket->position(), 1.f, out, 4, {1u << 31, true}), 0);
  }
  // A size changed while parked is the size it comes back with.
  col->setSize({4, 4, 4});
  rocket->setPosition({0, 0, 0});
  rocket->setActive(true);
  Collider* out[4];
  EXPECT_EQ(physics.overlapSphere({1.8f, 0, 0}, 0.1f, out, 4, {1u << 31, true}), 1);
}

TEST_F(PhysicsTest, RigidBodyOnOffSwitchesBetweenSimulatedAndFollowing) {
  physics.setGravity({0, 0, 0});
  Node* n = node("piece", {0, 0, 0});
  n->addComponent<BoxCollider>();
  RigidBody* rb = n->addComponent<RigidBody>();
  rb->setVelocity({1, 0, 0});
  steps(60);
  EXPECT_NEAR(n->position().x, 1.f, 0.02f);
  rb->setEnabled(false);
  EXPECT_FALSE(rb->simulated());
  steps(60);
  EXPECT_NEAR(n->position().x, 1.f, 0.02f);
  rb->setEnabled(true);
  steps(60);
  EXPECT_NEAR(n->position().x, 2.f, 0.04f);
  rb->setKinematic(true);
  steps(30);
  EXPECT_NEAR(n->position().x, 2.f, 0.04f);
  n->setPosition({0, 0, 9});
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

}  // namespace

namespace {

// Bullet's memory comes from a pool of reused blocks: a world that comes and goes (a stage
// after a stage) hands every block back.
TEST(BulletMemoryTest, AWorldHandsEveryBlockBack) {
  if (!engine::bulletMemoryPooled()) GTEST_SKIP() << "sanitizer build: Bullet keeps its own allocator";
  auto stage = [](int bodies) {
    engine::World world;
    engine::PhysicsWorld physics;
    for (int i = 0; i < bodies; ++i) {
      Node* n = world.sceneRoot().createChild("crate");
      n->setLocalPosition({static_cast<float>(i % 10) * 2.f, 1.f + static_cast<float>(i / 10), 0.f});
      n->addComponent<engine::BoxCollider>(Vec3(1.f));
      if (i % 3 == 0) n->addComponent<engine::RigidBody>();
    }
    for (int s = 0; s < 120; ++s) {
      world.sceneRoot().children().front()->setLocalPosition({0.f, 1.f + 0.01f * static_cast<float>(s), 0.f});
      physics.step(physics.fixedTimeStep());
    }
    return engine::bulletBlocksInUse();
  };
  const size_t before = engine::bulletBlocksInUse();
  const size_t during = stage(60);
  EXPECT_GT(during, before) << "Bullet's objects come from the pool";
  EXPECT_EQ(engine::bulletBlocksInUse(), before);
  // And again: what a stage took, it gives back (nothing leaks from stage to stage).
  EXPECT_EQ(stage(60), during);
  EXPECT_EQ(engine::bulletBlocksInUse(), before);
}

}  // namespace

namespace {

// A world in which nothing can change is not simulated: a crate come to rest on the ground,
// the ground and a trigger cost no Bullet step; moving something brings the steps back, and a
// trigger still hears a crate pushed into it after the idle steps.
TEST_F(PhysicsTest, AnIdleWorldIsNotSimulatedUntilSomethingMoves) {
  box("ground", {0, -0.5f, 0}, 0, Vec3(40.f, 1.f, 40.f));
  BoxCollider* door = box("door", {6, 2.5f, 0}, 0, Vec3(2.f));  // clear of the ground
  door->setTrigger(true);
  int entered = 0;
  door->setOnTriggerEnter([&](Collider&) { ++entered; });
  Node* crate = node("crate", {0, 0.5f, 0});
  crate->addComponent<BoxCollider>(Vec3(1.f));
  crate->addComponent<RigidBody>();
  steps(600);  // it settles and falls asleep
  const uint64_t simulated = physics.simulatedStepCount();
  const uint64_t all = physics.stepCount();
  const Vec3 rest = crate->position();
  steps(120);
  EXPECT_EQ(physics.stepCount(), all + 120);
  EXPECT_EQ(physics.simulatedStepCount(), simulated) << "nothing could change: no step simulated";
  EXPECT_EQ(crate->position(), rest);
  EXPECT_EQ(entered, 0);
  // Carried into the door by the game: simulated again, and the door hears it.
  crate->setPosition({6, 2.5f, 0});
  steps(2);
  EXPECT_GT(physics.simulatedStepCount(), simulated);
  EXPECT_EQ(entered, 1);
  // A setting that changes how things fall counts as a change too.
  steps(600);
  const uint64_t settled = physics.simulatedStepCount();
  steps(10);
  ASSERT_EQ(physics.simulatedStepCount(), settled);
  physics.setGravity({0, -20.f, 0});
  steps(1);
  EXPECT_EQ(physics.simulatedStepCount(), settled + 1);
}

}  // namespace
