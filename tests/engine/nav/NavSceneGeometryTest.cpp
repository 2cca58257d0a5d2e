/*
 * Checks how scene colliders turn into navigation mesh input. One stage of five boxes goes through
 * NavSceneGeometry::collect and then NavMeshBuilder::build, and the finished mesh is probed with
 * nearestPoint. A probe that finds walkable ground within its radius means the spot is open, one
 * that fails means it is blocked.
 */
#include "engine/nav/NavSceneGeometry.h"

#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::Node;
using engine::Vec3;

TEST(NavSceneGeometry, StageCollidersBecomeGroundAndObstacles) {
  engine::World world;
  engine::PhysicsWorld physics;
  Node& root = world.sceneRoot();
  auto box = [&](const char* name, const Vec3& pos, const Vec3& size, int layer, float yaw = 0.f) {
    Node* n = root.createChild(name);
    n->setPosition(pos);
    n->setEulerAngles({0, yaw, 0});
    n->setLayer(layer);
    return n->addComponent<BoxCollider>(size);
  };
  // The centre at -0.5 and a height of 1 put the top face at y = 0, the walking level expected
  // below.
  box("street", {0, -0.5f, 0}, {40, 1, 40}, 18);
  box("house", {0, 3, 0}, {12, 6, 4}, 19, 30.f);
  box("doorVolume", {15, 1, 15}, {4, 2, 4}, 19)->setTrigger(true);
  box("demolished", {-14, 2, -14}, {6, 4, 6}, 19)->node().setActive(false);
  box("lamp", {14, 2, -14}, {0.3f, 4, 0.3f}, 5);  // a layer that is neither

  engine::NavMeshInput in;
  engine::NavSceneGeometry::collect(root, 1u << 18, 1u << 19, in);
  EXPECT_EQ(in.indices.size(), 6u);
  ASSERT_EQ(in.obstacles.size(), 1u);
  auto mesh = engine::NavMeshBuilder::build(in).mesh;
  ASSERT_TRUE(mesh);
  Vec3 p;
  ASSERT_TRUE(mesh->nearestPoint({10, 0.3f, 10}, 0.5f, p));
  EXPECT_NEAR(p.y, 0.f, 0.01f);
  // Inside the turned house (outside where it would stand unturned), and its middle.
  EXPECT_FALSE(mesh->nearestPoint({4.33f, 0, -2.5f}, 0.3f, p));
  EXPECT_FALSE(mesh->nearestPoint({0, 0, 0}, 1.f, p));
  EXPECT_TRUE(mesh->nearestPoint({4.33f, 0, 2.5f}, 0.3f, p));
  // Triggers, inactive nodes and other layers do not block.
  EXPECT_TRUE(mesh->nearestPoint({15, 0, 15}, 0.3f, p));
  EXPECT_TRUE(mesh->nearestPoint({-14, 0, -14}, 0.3f, p));
  EXPECT_TRUE(mesh->nearestPoint({14, 0, -14}, 0.3f, p));
}

}  // namespace
