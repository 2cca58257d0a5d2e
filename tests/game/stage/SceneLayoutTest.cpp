// The scene layout format: what a layout builds (meshes, colliders with their layers and
// surfaces, anchors, components), the faults it reports, and the navigation it makes: closed
// buildings solid, the cache under the data folder rebuilt whenever its file is damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/persist/DataFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/GameLayer.h"
#include "game/stage/GameLight.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/StageComponentTypes.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using json = nlohmann::json;

// A street with a closed house on it, a metal wall on the far layer, two anchors.
json Street() {
  return json::parse(R"({
    "scene": "Test", "seed": 7, "layer": "SceneNear",
    "palette": {"wall": "#808080"},
    "anchors": [
      {"name": "Player", "kind": "Player", "position": [0, 8, -20], "rotation": [10, 0, 0],
       "limits": {"Left": -60, "Right": 60, "Up": -20, "Down": 40}},
      {"name": "Exit1", "kind": "Exit", "position": [0, 0, 3], "rotation": [0, 180, 0], "door": [0, 1.2, 5]}
    ],
    "nodes": [
      {"name": "Ground", "gen": [{"kind": "ground", "size": [60, 60], "surface": "Dirt"}]},
      {"name": "House", "position": [0, 0, 10], "gen": [{"kind": "building", "size": [10, 6, 10], "lit": 1}]},
      {"name": "Wall", "layer": "SceneFar", "position": [20, 0, 0],
       "colliders": [{"size": [1, 3, 20], "center": [0, 1.5, 0], "surface": "Metal", "nav": "obstacle"}]},
      {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "DirectionalLight"}, {"type": "GameLight"}]}
    ]})");
}

class SceneLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerRenderComponents();
    RegisterStageComponentTypes();
  }
};

engine::Node* Child(engine::Node& n, const std::string& name) {
  for (auto& c : n.children())
    if (c->name() == name) return c.get();
  return nullptr;
}

TEST_F(SceneLayoutTest, BuildsMeshesCollidersOnTheirLayersWithSurfacesAndAnchors) {
  SceneLayout layout(Street(), "Test.json");
  engine::Node root("Scene");
  engine::NavMeshInput nav;
  layout.Build(root, &nav);

  engine::Node* house = root.find("House");
  ASSERT_NE(house, nullptr);
  EXPECT_NE(house->getComponent<engine::MeshRenderer>(), nullptr);
  // Every window of a fully lit house glows in a mesh of its own.
  ASSERT_NE(Child(*house, "Glow"), nullptr);
  EXPECT_GT(Child(*house, "Glow")->getComponent<engine::MeshRenderer>()->emissive(), 0.f);
  engine::Node* houseCol = Child(*house, "Collider");
  ASSERT_NE(houseCol, nullptr);
  EXPECT_EQ(houseCol->tag(), "Concrete");
  EXPECT_EQ(houseCol->layer(), static_cast<int>(EGameLayer::SceneNear));
  ASSERT_NE(houseCol->getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(houseCol->getComponent<engine::BoxCollider>()->size(), Vec3(10, 6, 10));
  EXPECT_NEAR(houseCol->position().y, 3.f, 1e-4f);

  engine::Node* wallCol = Child(*root.find("Wall"), "Collider");
  ASSERT_NE(wallCol, nullptr);
  EXPECT_EQ(wallCol->tag(), "Metal");
  EXPECT_EQ(wallCol->layer(), static_cast<int>(EGameLayer::SceneFar));
  EXPECT_EQ(Child(*root.find("Ground"), "Collider")->tag(), "Dirt");

  // Anchors are nodes; an exit's door is its child, where the layout put the door.
  engine::Node* player = root.find("Anchors/Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->position(), Vec3(0, 8, -20));
  ASSERT_NE(root.find("Anchors/Exit1/Door"), nullptr);
  EXPECT_LT(glm::length(root.find("Anchors/Exit1/Door")->position() - Vec3(0, 1.2f, 5)), 1e-4f);
  const SceneAnchor* a = layout.FindAnchor("Player");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->limits.Left, -60.f);
  EXPECT_EQ(a->limits.Down, 40.f);

  // Components are built as in a template.
  EXPECT_NE(root.find("Sun")->getComponent<GameLight>(), nullptr);
  EXPECT_NE(root.find("Sun")->getComponent<engine::DirectionalLight>(), nullptr);
  EXPECT_EQ(nav.obstacles.size(), 2u);
  EXPECT_FALSE(nav.empty());
}

TEST_F(SceneLayoutTest, BuildingAScenePutsThePaletteBackAndKeepsCachedTemplateMeshes) {
  engine::Palette before;
  before.set("wall", Vec4(0.1f, 0.2f, 0.3f, 1.f));
  engine::Palette::setCurrent(before);
  const json crate = json::parse(R"([{"shape": "box", "color": "wall"}])");
  const auto mesh = engine::MeshLibrary::fromJson(crate, "crate");
  const uint32_t generation = engine::Palette::generation();
  SceneLayout layout(Street(), "Test.json");  // its own "wall" is grey
  engine::Node root("Scene");
  layout.Build(root, nullptr);
  EXPECT_EQ(engine::Palette::generation(), generation);
  Vec4 wall;
  ASSERT_TRUE(engine::Palette::current().find("wall", wall));
  EXPECT_EQ(wall, Vec4(0.1f, 0.2f, 0.3f, 1.f));
  // A template instantiated after the scene shares the mesh made before it.
  EXPECT_EQ(engine::MeshLibrary::fromJson(crate, "crate"), mesh);
  engine::Palette::setCurrent(engine::Palette());
}

TEST_F(SceneLayoutTest, TheSameLayoutBuildsTheSameMeshesEveryTime) {
  json j = Street();
  j["nodes"].push_back(json::parse(R"({"name": "Junk", "gen": [{"kind": "rubble", "count": 20}]})"));
  SceneLayout layout(j, "Test.json");
  engine::Node a("A"), b("B");
  layout.Build(a, nullptr);
  layout.Build(b, nullptr);
  const auto* ma = a.find("Junk")->getComponent<engine::MeshRenderer>()->mesh().get();
  const auto* mb = b.find("Junk")->getComponent<engine::MeshRenderer>()->mesh().get();
  ASSERT_EQ(ma->vertices().size(), mb->vertices().size());
  for (size_t i = 0; i < ma->vertices().size(); ++i) ASSERT_EQ(ma->vertices()[i].position, mb->vertices()[i].position);
}

TEST_F(SceneLayoutTest, BadContentNamesTheFileAndTheKey) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"unknown generator", [](json& j) { j["nodes"][1]["gen"][0]["kind"] = "castle"; }, "nodes[1].gen[0].kind"},
      {"unknown surface", [](json& j) { j["nodes"][2]["colliders"][0]["surface"] = "Glass"; }, "\"Glass\" is not a surface"},
      {"unknown layer", [](json& j) { j["nodes"][2]["layer"] = "Moon"; }, "nodes[2].layer"},
      {"bad nav", [](json& j) { j["nodes"][2]["colliders"][0]["nav"] = "swim"; }, ".nav"},
      {"unknown anchor kind", [](json& j) { j["anchors"][0]["kind"] = "Sniper"; }, "anchors[0].kind"},
      {"anchor named twice", [](json& j) { j["anchors"][1]["name"] = "Player"; }, "named twice"},
      {"wrong type", [](json& j) { j["nodes"][1]["gen"][0]["size"] = "big"; }, "nodes[1].gen[0]"},
      {"unknown component", [](json& j) { j["nodes"][3]["components"][1]["type"] = "Sunshine"; }, "Sunshine"},
      {"bad environment", [](json& j) { j["environment"] = json::parse(R"({"SceneFogInfo": {"FogEnd": "far"}})"); }, "FogEnd"},
  };
  for (const Case& c : cases) {
    json j = Street();
    c.spoil(j);
    try {
      SceneLayout layout(j, "Test.json");
      engine::Node root("Scene");
      layout.Build(root, nullptr);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("Test.json"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
    }
  }
}

// Rounds, the stage validator's sight lines and the built-in player's aim all go by the
// scene's colliders: what is drawn on a roof must stop a ray as its walls do.
TEST_F(SceneLayoutTest, RoundsStopAtParapetsRoofClutterTanksAndGableRoofs) {
  // A flat-roofed block (10 wide, 6 high, 10 deep: parapet 6 to 6.6 round the edge, clutter,
  // a water tank at (2.2, 7.4..9, 1.8) on legs) and a gable-roofed house (ridge 3.5 over its
  // 6 m walls, along X), 40 apart.
  const json j = json::parse(R"({
    "scene": "Roofs", "seed": 3, "layer": "SceneNear",
    "nodes": [
      {"name": "Block", "gen": [{"kind": "building", "size": [10, 6, 10], "tank": true}]},
      {"name": "House", "position": [40, 0, 0], "gen": [{"kind": "building", "size": [10, 6, 10], "roof": "gable", "chimney": false}]}
    ]})");
  engine::PhysicsWorld physics;
  engine::World world;
  SceneLayout(j, "Roofs.json").Build(world.sceneRoot(), nullptr);
  physics.syncTransforms();

  struct Shot {
    const char* what;
    Vec3 from, to;
    float distance;  // to the first hit; < 0: nothing is hit
  };
  const Shot shots[] = {
      // Over the walls' top, into the front parapet (outer face at z = -5.145).
      {"front parapet", Vec3(0, 6.4f, -30), Vec3(0, 6.4f, 30), 24.855f},
      {"side parapet", Vec3(-30, 6.3f, 2), Vec3(30, 6.3f, 2), 24.855f},
      // Above the parapet, into the box of clutter at (-2.5, 6.1..6.9, -2..-1).
      {"roof clutter", Vec3(-2.5f, 6.8f, -30), Vec3(-2.5f, 6.8f, 30), 28.f},
      // The tank's barrel (radius 1 round x = 2.2, z = 1.8; 12 sides, so nearly 1).
      {"water tank", Vec3(2.2f, 8.2f, -30), Vec3(2.2f, 8.2f, 30), 30.8f},
      {"clear over the tank", Vec3(2.2f, 9.8f, -30), Vec3(2.2f, 9.8f, 30), -1.f},
      // The gable roof's slope: from the eaves (y 6, z -5.3) to the ridge (y 9.5, z 0).
      {"gable slope", Vec3(40, 8.f, -30), Vec3(40, 8.f, 30), 30.f - 5.3f + 5.3f * 2.f / 3.5f},
      // The gable end: a triangle over the wall at x = 35 - 0.3.
      {"gable end", Vec3(0, 7.f, 0), Vec3(80, 7.f, 0), 34.7f},
      {"clear over the ridge", Vec3(40, 9.7f, -30), Vec3(40, 9.7f, 30), -1.f},
  };
  for (const Shot& s : shots) {
    engine::RaycastHit hit;
    const Vec3 d = s.to - s.from;
    const bool hitSomething = physics.raycast(s.from, glm::normalize(d), glm::length(d), hit);
    if (s.distance < 0.f) {
      EXPECT_FALSE(hitSomething) << s.what << ": stopped at " << hit.point.x << "," << hit.point.y << "," << hit.point.z;
      continue;
    }
    ASSERT_TRUE(hitSomething) << s.what << ": the ray passes through";
    EXPECT_NEAR(hit.distance, s.distance, 0.1f) << s.what;
    ASSERT_NE(hit.node, nullptr) << s.what;
    EXPECT_EQ(hit.node->tag(), "Concrete") << s.what << ": impacts show the building's surface";
  }
}

std::string FreshFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("hg-scene-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

TEST_F(SceneLayoutTest, AClosedBuildingIsNotWalkableInsideAndTheStreetGoesRoundIt) {
  SceneLayout layout(Street(), "Test.json");
  engine::Node root("Scene");
  engine::NavMeshInput input;
  layout.Build(root, &input);
  auto nav = engine::NavMeshBuilder::build(input, layout.NavSettings());
  ASSERT_TRUE(nav.mesh);
  Vec3 p;
  EXPECT_FALSE(nav.mesh->nearestPoint(Vec3(0, 0, 10), 1.f, p));  // inside the house
  EXPECT_FALSE(nav.mesh->nearestPoint(Vec3(0, 6, 10), 1.f, p));  // on its roof
  EXPECT_TRUE(nav.mesh->nearestPoint(Vec3(0, 0, 3), 0.5f, p));   // at its door
  engine::NavPath path;
  ASSERT_TRUE(nav.mesh->findPath(Vec3(0, 0, 3), Vec3(0, 0, 20), path));
  EXPECT_TRUE(path.complete);
  EXPECT_GT(path.corners.size(), 2u);  // round the house, not through it
}

TEST_F(SceneLayoutTest, ADamagedOrForeignNavCacheFileIsRebuiltNeverTrusted) {
  const std::string data = FreshFolder("navcache");
  const std::string previous = engine::DataFolder::path();
  ASSERT_TRUE(engine::DataFolder::init(data));
  SceneLayout layout(Street(), "Test.json");
  engine::Node root("Scene");
  engine::NavMeshInput input;
  layout.Build(root, &input);

  const auto first = SceneLayout::BuildNavMesh(input, layout.NavSettings());
  ASSERT_TRUE(first.mesh);
  EXPECT_FALSE(first.fromCache);
  EXPECT_EQ(std::filesystem::path(first.cacheFile).parent_path(), std::filesystem::path(data) / "NavCache");
  const auto good = [&] {
    std::ifstream f(first.cacheFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  ASSERT_GT(good.size(), 200u);
  EXPECT_TRUE(SceneLayout::BuildNavMesh(input, layout.NavSettings()).fromCache);

  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  const Damage damages[] = {
      {"one byte of the mesh flipped",
       [](std::string s) {
         s[s.size() - 40] ^= 0x5a;
         return s;
       }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"empty", [](std::string) { return std::string(); }},
      {"another layout's file",
       [](std::string s) {
         s[12] ^= 1;
         return s;
       }},  // the key in the header
      {"garbage", [](std::string s) { return std::string(s.size(), 'x'); }},
  };
  for (const Damage& d : damages) {
    {
      std::ofstream f(first.cacheFile, std::ios::binary | std::ios::trunc);
      const std::string bad = d.apply(good);
      f.write(bad.data(), static_cast<std::streamsize>(bad.size()));
    }
    const auto again = SceneLayout::BuildNavMesh(input, layout.NavSettings());
    ASSERT_TRUE(again.mesh) << d.what;
    EXPECT_FALSE(again.fromCache) << d.what;
    EXPECT_EQ(again.mesh->polygonCount(), first.mesh->polygonCount()) << d.what;
    // The rebuilt mesh is cached again, whole.
    EXPECT_TRUE(SceneLayout::BuildNavMesh(input, layout.NavSettings()).fromCache) << d.what;
  }
  if (!previous.empty()) engine::DataFolder::init(previous);
  std::filesystem::remove_all(data);
}

}  // namespace
