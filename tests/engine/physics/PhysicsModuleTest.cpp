/*
 * Runs physics and navigation together inside a headless engine, from JSON templates to moving
 * nodes. The fixture installs both modules, make() turns a JSON tree into a node, and the node
 * joins the scene before frames drive it. One test follows a walking agent and a flying body
 * through a second of frames and checks that ray queries keep up. The other feeds in bad component
 * parameters and reads the error text.
 */
#include "engine/physics/PhysicsModule.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/app/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Template.h"
#include "support/TestSinks.h"

namespace {

using nlohmann::json;

class PhysicsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng = MakeHeadlessEngine();
    engine::PhysicsModule::install(*eng);
    engine::NavModule::install(*eng);
  }
  void TearDown() override {
    // The engine goes first, while the static Time it ran on is still as the frames left it. Time
    // is then reset so the next test does not inherit the clock.
    eng.reset();
    engine::Time::reset();
  }
  // The name "test" is what error messages must quote for the template. The caller owns the
  // returned tree until it is handed to a parent.
  std::unique_ptr<engine::Node> make(const json& tree) { return engine::Template(tree, "test").instantiate(); }
  std::unique_ptr<engine::Engine> eng;
};

TEST_F(PhysicsModuleTest, TemplatesCarryCollidersBodiesAndAgentsThatTheFrameDrives) {
  engine::NavMeshInput ground;
  ground.addGround({0, 0, 0}, 60, 60);
  // The mesh is in place before the agent exists, so the agent can be on it as soon as it joins
  // the scene. The ground is 60 by 60 around the origin and covers the start at z = 10.
  engine::NavModule::world()->setMesh(engine::NavMeshBuilder::build(ground).mesh);

  auto zombie = make(json::parse(R"({
    "name": "pkObj_Zombies", "layer": 21, "tag": "Character", "position": [0, 0, 10],
    "components": [
      {"type": "BoxCollider", "size": [0.6, 1.8, 0.6], "center": [0, 0.9, 0]},
      {"type": "NavAgent", "radius": 0.4, "speed": 2, "acceleration": 20, "stoppingDistance": 0.1, "angularSpeed": 360}
    ],
    "children": [
      {"name": "Head", "layer": 17, "tag": "Character", "position": [0, 1.7, 0],
       "components": [{"type": "SphereCollider", "radius": 0.15}]},
      {"name": "Arm", "layer": 17, "position": [0.3, 1.2, 0],
       "components": [{"type": "CapsuleCollider", "radius": 0.08, "height": 0.7, "direction": 1}]}
    ]})"));
  auto rocket = make(json::parse(R"({
    "name": "pkBullet_Rocket", "layer": 31, "position": [-20, 1, -20],
    "components": [
      {"type": "BoxCollider", "size": [0.2, 0.2, 0.8]},
      {"type": "RigidBody", "mass": 2, "useGravity": false, "continuous": true, "drag": 0}
    ]})"));
  // addChild takes over ownership, and the raw pointers it returns stay usable while the scene
  // keeps the nodes.
  engine::Node* z = eng->world().sceneRoot().addChild(std::move(zombie));
  engine::Node* r = eng->world().sceneRoot().addChild(std::move(rocket));

  auto* agent = z->getComponent<engine::NavAgent>();
  ASSERT_TRUE(agent);
  EXPECT_FLOAT_EQ(agent->speed, 2.f);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->setDestination({0, 0, 0}));
  auto* body = r->getComponent<engine::RigidBody>();
  ASSERT_TRUE(body && body->simulated());
  EXPECT_FLOAT_EQ(body->mass(), 2.f);
  body->setVelocity({0, 0, 10});

  engine::PhysicsWorld& physics = *engine::PhysicsModule::world();
  engine::RaycastHit hit;
  const engine::Vec3 eye(0, 1.7f, 0);
  // The mask leaves out the body's box on layer 21, which the ray would otherwise meet. The arm
  // shares layer 17 but sits 0.3 to the side with a radius of 0.08, so the ray along x = 0 misses
  // it.
  ASSERT_TRUE(physics.raycast(eye, {0, 0, 1}, 100.f, hit, {1u << 17}));
  EXPECT_EQ(hit.node->name(), "Head");
  // The head's centre is 10 away and its radius is 0.15, so the near surface is at 9.85.
  EXPECT_NEAR(hit.distance, 9.85f, 1e-2f);

  for (int i = 0; i < 60; ++i) eng->frame();
  // A second of frames: the rocket flew 10 units, the zombie walked about 2 towards the eye.
  EXPECT_NEAR(r->position().z, -10.f, 0.05f);
  // Getting up to speed 2 at an acceleration of 20 takes 0.1 seconds and costs about 0.1 units,
  // which the tolerance of 0.15 allows for.
  EXPECT_NEAR(z->position().z, 8.f, 0.15f);
  // The head went with it, and the very next query sees that.
  ASSERT_TRUE(physics.raycast(eye, {0, 0, 1}, 100.f, hit, {1u << 17}));
  EXPECT_EQ(hit.node->name(), "Head");
  // Measured from where the agent really is, so the slack in the walk does not matter. The head
  // lies on the turning axis, and facing the other way does not shift it.
  EXPECT_NEAR(hit.distance, z->position().z - 0.15f, 1e-2f);
}

TEST_F(PhysicsModuleTest, BadParametersNameTheTemplateTypeAndKey) {
  struct Case {
    const char* component;
    const char* mentions;
  };
  // Each entry is one component with a single bad value and the Type.key text its error must
  // contain. They cover wrong length, wrong type and values out of range, such as index 5 where
  // only vertices 0 to 2 exist.
  const Case cases[] = {
      {R"({"type": "BoxCollider", "size": [1, 2]})", "BoxCollider.size"},
      {R"({"type": "SphereCollider", "radius": "big"})", "SphereCollider.radius"},
      {R"({"type": "CapsuleCollider", "direction": 3})", "CapsuleCollider.direction"},
      {R"({"type": "BoxCollider", "isTrigger": 1})", "BoxCollider.isTrigger"},
      {R"({"type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "indices": [0, 1, 5]})", "MeshCollider.indices"},
      {R"({"type": "MeshCollider", "mesh": "nowhere"})", "MeshCollider.mesh"},
      {R"({"type": "RigidBody", "mass": 0})", "RigidBody.mass"},
      {R"({"type": "NavAgent", "speed": -1})", "NavAgent.speed"},
      {R"({"type": "NavAgent", "avoidancePriority": 150})", "NavAgent.avoidancePriority"},
  };
  for (const Case& c : cases) {
    json tree = {{"name", "thing"}, {"components", json::array({json::parse(c.component)})}};
    try {
      make(tree);
      // Reached only when make() did not throw. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "accepted " << c.component;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      // The node is called "thing", so "test" can only come from the template name given in
      // make().
      EXPECT_NE(std::string(e.what()).find("test"), std::string::npos) << e.what();
    }
  }
  // A named mesh comes from the resolver.
  engine::MeshCollider::setMeshResolver([](const std::string& name) -> std::shared_ptr<const engine::CollisionMesh> {
    // Returning null is how the resolver says it does not know a name.
    if (name != "ramp") return nullptr;
    auto m = std::make_shared<engine::CollisionMesh>();
    m->vertices = {{0, 0, 0}, {4, 0, 0}, {0, 1, 4}};
    m->indices = {0, 1, 2};
    return m;
  });
  auto ramp = make(json::parse(R"({"name": "ramp", "components": [{"type": "MeshCollider", "mesh": "ramp"}]})"));
  ASSERT_TRUE(ramp->getComponent<engine::MeshCollider>());
  EXPECT_EQ(ramp->getComponent<engine::MeshCollider>()->mesh()->triangleCount(), 1u);
  // The resolver is set for the whole class and would otherwise stay in force for later tests.
  engine::MeshCollider::setMeshResolver(nullptr);
}

}  // namespace
