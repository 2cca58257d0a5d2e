// The stage-item and scene-item templates as the stages use them: every template the
// stage-item table and the scene-item table name builds, stage items are shootable on the
// StageItem layer with the tag blasts look for, the safe house has its trigger volume and
// warning siren, the fragment set is made of bodies a blast can throw, and the accent colours
// a player reads at a glance are there (barrel orange, alarm red, safe-house green).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/app/GameComponentTypes.h"
#include "game/characters/ZombieSpawn.h"
#include "game/core/GameLayer.h"
#include "game/stage/ExitDoor.h"
#include "game/stage/ExplosionBarrel.h"
#include "game/stage/ExplosionDebris.h"
#include "game/stage/ExplosiveBarrelPiece.h"
#include "game/stage/StageItemAlarmBase.h"
#include "game/stage/WarningSound.h"

namespace {

constexpr int kStageItem = static_cast<int>(EGameLayer::StageItem);
constexpr int kSceneNear = static_cast<int>(EGameLayer::SceneNear);

// The rows of a table as (first cell, cell of `column`), header excluded.
std::vector<std::pair<std::string, std::string>> Column(const std::string& table, const std::string& column) {
  std::ifstream in(std::string(HIGHGROUND_CONTENT_DIR) + "/Form/" + table + ".txt", std::ios::binary);
  std::string line;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  std::vector<std::pair<std::string, std::string>> out;
  if (rows.empty()) return out;
  size_t col = 0;
  while (col < rows[0].size() && rows[0][col] != column) ++col;
  for (size_t r = 1; r < rows.size(); ++r)
    if (!rows[r].empty() && !rows[r][0].empty() && rows[r][0][0] != '#')
      out.emplace_back(rows[r][0], col < rows[r].size() ? rows[r][col] : "");
  return out;
}

// The colours of the mesh parts a template describes (the template file itself).
std::string ColoursOf(const std::string& key) {
  std::ifstream in(std::string(HIGHGROUND_CONTENT_DIR) + "/Prefabs/Item/" + key + ".json");
  std::string colours;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.contains("color") && j["color"].is_string()) colours += j["color"].get<std::string>() + " ";
      for (auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (auto& v : j) walk(v);
    }
  };
  walk(nlohmann::json::parse(in));
  return colours;
}

class ItemTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Template::setContentDir(HIGHGROUND_CONTENT_DIR);
    engine::PhysicsModule::registerComponents();
    engine::registerRenderComponents();
    RegisterGameComponentTypes();
  }
  void TearDown() override { engine::Template::setContentDir(""); }
  std::unique_ptr<engine::Node> Build(const std::string& key) {
    auto tpl = engine::Template::load("Prefabs/Item/" + key);
    if (!tpl) return nullptr;
    return tpl->instantiate();
  }
};

TEST_F(ItemTemplates, EveryStageItemIsAShootableSceneObjOnTheStageItemLayer) {
  const auto prefabs = Column("DtStageItem", "prefab");
  ASSERT_GE(prefabs.size(), 4u);
  for (const auto& [id, key] : prefabs) {
    auto item = Build(key);
    ASSERT_TRUE(item) << "stage item " << id << ": no template " << key;
    EXPECT_EQ(item->layer(), kStageItem) << key;
    EXPECT_EQ(item->tag(), "SceneObj") << key << ": blasts find stage items by this tag";
    auto* collider = item->getComponent<engine::Collider>();
    ASSERT_TRUE(collider) << key << ": bullets need a solid collider on the item's own node";
    EXPECT_FALSE(collider->isTrigger()) << key;
    EXPECT_TRUE(item->getComponentInChildren<engine::MeshRenderer>()) << key << " has nothing to see";
  }
}

TEST_F(ItemTemplates, EachItemCarriesTheBehaviourOfItsKind) {
  // The table's objType says what the guide calls an item; the template's component is what it does.
  for (const char* key : {"pkObj_ExplosiveBarrel", "pkObj_GasTank"}) {
    auto item = Build(key);
    ASSERT_TRUE(item) << key;
    EXPECT_TRUE(item->getComponent<ExplosionBarrel>()) << key;
  }
  auto alarm = Build("pkObj_Alarm");
  ASSERT_TRUE(alarm);
  EXPECT_TRUE(alarm->getComponent<StageItemAlarmBase>());
  auto door = Build("pkObj_SafeHouse");
  ASSERT_TRUE(door);
  EXPECT_TRUE(door->getComponent<ExitDoor>());
  ASSERT_TRUE(door->find("Siren"));
  EXPECT_TRUE(door->find("Siren")->getComponent<WarningSound>());
  auto spawn = Build("pkSceneItem1");
  ASSERT_TRUE(spawn);
  EXPECT_TRUE(spawn->getComponent<ZombieSpawn>());
  auto fragments = Build("pkObj_ExplosiveBarrelFragment");
  ASSERT_TRUE(fragments);
  EXPECT_TRUE(fragments->getComponent<ExplosiveBarrelPiece>());
  for (const auto& piece : fragments->children()) EXPECT_TRUE(piece->getComponent<ExplosionDebris>()) << piece->name();
}

TEST_F(ItemTemplates, SafeHouseHasATriggerInFrontOfTheDoorAndAWarningSiren) {
  auto door = Build("pkObj_SafeHouse");
  ASSERT_TRUE(door);
  engine::Node* trigger = door->find("Trigger");
  ASSERT_TRUE(trigger);
  auto* volume = trigger->getComponent<engine::Collider>();
  ASSERT_TRUE(volume);
  EXPECT_TRUE(volume->isTrigger());
  // Characters walk to the exit point on the ground below the door; the volume must hold it.
  EXPECT_GT(trigger->localPosition().z + volume->center().z, 0.f) << "the volume stands in front of the facade";
  EXPECT_LT(trigger->localPosition().y + volume->center().y - 1.3f, 0.01f) << "the volume reaches the ground";
  auto* siren = door->find("Siren") ? door->find("Siren")->getComponent<WarningSound>() : nullptr;
  ASSERT_TRUE(siren);
  EXPECT_GT(siren->radius, 0.f);
  EXPECT_TRUE(std::ifstream(std::string(HIGHGROUND_CONTENT_DIR) + "/Prefabs/Sound/" + siren->strSound + ".json").good()) << siren->strSound;
}

TEST_F(ItemTemplates, BarrelFragmentsAreBodiesABlastCanThrow) {
  auto set = Build("pkObj_ExplosiveBarrelFragment");
  ASSERT_TRUE(set);
  ASSERT_GE(set->childCount(), 6u);
  for (const auto& piece : set->children()) {
    EXPECT_EQ(piece->tag(), "FragmentObj") << piece->name();
    // Blasts look on the StageItem layer for fragments to push.
    EXPECT_EQ(piece->layer(), kStageItem) << piece->name();
    EXPECT_TRUE(piece->getComponent<engine::RigidBody>()) << piece->name();
    EXPECT_TRUE(piece->getComponent<engine::Collider>()) << piece->name();
  }
}

TEST_F(ItemTemplates, EverySceneItemBuildsOnTheNearSceneLayer) {
  const auto names = Column("DtSceneItem", "name");
  ASSERT_GE(names.size(), 2u);
  for (const auto& [id, name] : names) {
    const std::string key = "pkSceneItem" + id;
    auto item = Build(key);
    ASSERT_TRUE(item) << name << ": no template " << key;
    EXPECT_EQ(item->layer(), kSceneNear) << key;
    EXPECT_TRUE(item->getComponentInChildren<engine::MeshRenderer>()) << key;
    if (id == "1") {
      // The spawn point blocks nothing: zombies climb out of it.
      EXPECT_FALSE(item->getComponentInChildren<engine::Collider>()) << key;
    } else {
      EXPECT_TRUE(item->getComponent<engine::Collider>()) << key << ": props stop bullets";
      EXPECT_FALSE(item->tag().empty()) << key << ": props carry the surface tag of their impact effect";
    }
  }
}

TEST_F(ItemTemplates, AccentColoursReadAtAGlance) {
  struct Case {
    const char* key;
    const char* colour;
  };
  for (const Case& c : {Case{"pkObj_ExplosiveBarrel", "#e66a12"}, Case{"pkObj_ExplosiveBarrel", "#f2c018"},
                        Case{"pkObj_GasTank", "#f2c018"}, Case{"pkObj_Alarm", "#d81e1e"}, Case{"pkObj_SafeHouse", "#2f9e44"}})
    EXPECT_NE(ColoursOf(c.key).find(c.colour), std::string::npos) << c.key << " lacks " << c.colour;
}

}  // namespace
