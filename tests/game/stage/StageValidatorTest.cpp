// The stage checks against a scene: a table of broken stages, each a small edit of one sound
// stage on a small scene, and the fault each one must raise. The scene is a 60 by 60 street
// with a closed house in it and an island of ground out of reach; the sound stage is a siege
// watched from a low post south of the house.
#include "game/stage/StageValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/game/data/DataTestEnv.h"

namespace {

using json = nlohmann::json;

const char* const kScene = R"({
  "scene": "S1", "layer": "SceneNear",
  "nodes": [
    {"name": "Street", "colliders": [{"shape": "box", "size": [60, 1, 60], "center": [0, -0.5, 0], "surface": "Concrete", "nav": "ground"}]},
    {"name": "Island", "colliders": [{"shape": "box", "size": [10, 1, 10], "center": [100, -0.5, 0], "surface": "Dirt", "nav": "ground"}]},
    {"name": "House", "colliders": [{"shape": "box", "size": [20, 20, 20], "center": [0, 10, 15], "surface": "Concrete", "nav": "obstacle"}]}
  ]})";

json SoundStage() {
  return json::parse(R"({
    "id": 1, "eGameModeType": "ZombieSiege", "eWeaponType": "Sniper", "sceneTag": "S1",
    "StagePlayerTfInfo": {"PlayerBirthPos": [0, 2, -25], "WeaponRotation": [5, 0],
                          "PlayerAngleOffset": {"Up": -30, "Down": 60, "Left": -80, "Right": 80}},
    "Zombies": [{"id": 0, "birthPos": [-20, 0, 10]}, {"id": 0, "birthPos": [20, 0, 25]}],
    "itemDatum": [{"id": 3, "birthPos": [20, 0, -20]}, {"id": 1, "birthPos": [-20, 0, -20]}],
    "sceneItemDatum": [{"id": 2, "birthPos": [-25, 0, 0]}],
    "ZombieSpawnInfos": [{"id": 1, "Id": 1, "BirthPos": [-25, 0, -5], "Count": 1, "BirthTime": 2.8}]
  })");
}

std::vector<ContentFault> CheckStage(const json& stage, const char* scene = kScene) {
  const std::string content = datatest::MakeTempDir("stagecheck");
  datatest::WriteFile(content + "/Scenes/S1.json", scene);
  datatest::WriteFile(content + "/GameDataSo/DataTable/Stage/1.json", stage.dump());
  auto faults = StageValidator::Check(content);
  std::filesystem::remove_all(content);
  return faults;
}

std::string Describe(const std::vector<ContentFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += "  " + f.Describe() + "\n";
  return out;
}

TEST(StageValidator, TheSoundFixtureStagePasses) {
  const auto faults = CheckStage(SoundStage());
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

struct BrokenStage {
  const char* rule;
  std::function<void(json&)> edit;
  const char* expected;  // part of one fault's description
};

TEST(StageValidator, EachBrokenStageRaisesItsFault) {
  const BrokenStage cases[] = {
      {"placements stand on the mesh",
       [](json& s) {
         s["Zombies"][0]["birthPos"] = {45, 0, 0};
       },
       "Stage/1.json: Zombies[0] at (45, 0, 0) is not on the navigation mesh"},
      {"spawn points stand on the mesh",
       [](json& s) {
         s["ZombieSpawnInfos"][0]["BirthPos"] = {0, 0, 45};
       },
       "ZombieSpawnInfos[0] at (0, 0, 45) is not on the navigation mesh"},
      {"stage items stand on the mesh",
       [](json& s) {
         s["itemDatum"][1]["birthPos"] = {0, 0, 15};
       },
       "itemDatum[1] at (0, 0, 15) is not on the navigation mesh"},
      {"a safe house has ground below its door",
       [](json& s) {
         s["itemDatum"][0]["birthPos"] = {0, 0, 200};
       },
       "itemDatum[0]: the safe house at (0, 0, 200) has no ground below its door within 50 units"},
      {"zombies reach an exit in a siege",
       [](json& s) {
         s["Zombies"][1]["birthPos"] = {100, 0, 0};
       },
       "Zombies[1] at (100, 0, 0) cannot walk to an exit"},
      {"refugees reach an exit in a refugee siege",
       [](json& s) {
         s["eGameModeType"] = "RefugeeSiege";
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [100, 0, 2]}, {"id": 101, "birthPos": [10, 0, -10]}])");
       },
       "Refugees[0] at (100, 0, 2) cannot walk to an exit"},
      {"zombies reach a refugee",
       [](json& s) {
         s["eGameModeType"] = "RefugeeProtect";
         s["itemDatum"] = json::array();
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [100, 0, 2]}])");
       },
       "Zombies[0] at (-20, 0, 10) cannot walk to a refugee"},
      {"the assault rifle's markers are walkable ground beside the player",
       [](json& s) {
         s["eGameModeType"] = "ZombieClear";
         s["eWeaponType"] = "AssaultRifle";
         s["StagePlayerTfInfo"]["PlayerBirthPos"] = {0, 1.75, -50};
       },
       "has no walkable ground beside the player"},
      {"zombies reach the assault rifle's markers",
       [](json& s) {
         s["eGameModeType"] = "ZombieClear";
         s["eWeaponType"] = "AssaultRifle";
         s["Zombies"][0]["birthPos"] = {98, 0, 0};
       },
       "Zombies[0] at (98, 0, 0) cannot walk to the attack marker"},
      {"a siege gives the player a head start",
       [](json& s) {
         s["Zombies"][1]["birthPos"] = {20, 0, -10};
       },
       "Zombies[1] at (20, 0, -10) reaches an exit after 10 units; the player needs a head start of 45"},
      {"a late siege, with more runners, gives a longer head start",
       [](json& s) {
         // Stage 40: twenty missions past the twentieth ask forty units more.
         s["id"] = 40;
       },
       "Zombies[0] at (-20, 0, 10) reaches an exit after 50 units; the player needs a head start of 85"},
      {"a zombie is not born beside a refugee",
       [](json& s) {
         s["eGameModeType"] = "RefugeeProtect";
         s["itemDatum"] = json::array();
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [-20, 0, 5]}])");
       },
       "Zombies[0] at (-20, 0, 10) reaches a refugee after 5 units; the player needs a head start of 20"},
      {"refugees to protect get a longer head start, the later the stage the longer",
       [](json& s) {
         // 16 units of way: enough for a refugee siege's walkers, not for a stage whose second
         // playing sends runners; stage 40 asks six units more than stage 20.
         s["eGameModeType"] = "RefugeeProtect";
         s["id"] = 40;
         s["itemDatum"] = json::array();
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [-20, 0, -6]}])");
       },
       "Zombies[0] at (-20, 0, 10) reaches a refugee after 16 units; the player needs a head start of 26"},
      {"a zombie is not born on a refugee",
       [](json& s) {
         s["eGameModeType"] = "RefugeeProtect";
         s["itemDatum"] = json::array();
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [-20, 0, 10]}])");
       },
       "Zombies[0] at (-20, 0, 10) reaches a refugee after 0 units"},
      {"a refugee siege's zombies stand clear of the safe house",
       [](json& s) {
         s["eGameModeType"] = "RefugeeSiege";
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [10, 0, -10]}])");
         s["Zombies"][1]["birthPos"] = {25, 0, 0};
       },
       "Zombies[1] at (25, 0, 0) waits"},
      {"a refugee siege's zombies stand clear of the way the refugees run",
       [](json& s) {
         // The refugee runs east along the south of the street to the safe house; the zombie
         // stands a few units beside that way, well away from the refugee and the door.
         s["eGameModeType"] = "RefugeeSiege";
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [-25, 0, -20]}])");
         s["itemDatum"] = json::parse(R"([{"id": 3, "birthPos": [25, 0, -20]}])");
         s["Zombies"][1]["birthPos"] = {0, 0, -14};
       },
       "Zombies[1] at (0, 0, -14) stands 6 units from a refugee's way to the safe house; at least 12"},
      {"a siege's safe house has its door in sight",
       [](json& s) {
         // Behind the house: the zombies' last steps to it are hidden from the post.
         s["itemDatum"][0]["birthPos"] = {0, 0, 28};
       },
       "Zombies[0] at (-20, 0, 10) walks to the safe house out of the player's sight (0% of its last 10 units in sight)"},
      {"a siege's zombie comes into view well before the door",
       [](json& s) {
         // Behind the house: its walk round the far corner is long enough, but the sniper
         // first sees it as it comes out beside the house, a short run from the door.
         s["Zombies"][0]["birthPos"] = {-8, 0, 28};
       },
       "Zombies[0] at (-8, 0, 28) comes into the player's view "},
      {"a zombie comes inside the view's limits",
       [](json& s) {
         s["StagePlayerTfInfo"]["PlayerAngleOffset"]["Left"] = 100;
         s["StagePlayerTfInfo"]["PlayerAngleOffset"]["Right"] = 120;
       },
       "Zombies[0] at (-20, 0, 10) never comes into the player's view"},
      {"a zombie comes into clear sight",
       [](json& s) {
         // Born behind the house and walking to a door behind it: never seen from the post.
         s["Zombies"][0]["birthPos"] = {-3, 0, 28};
         s["itemDatum"][0]["birthPos"] = {3, 0, 28};
       },
       "Zombies[0] at (-3, 0, 28) never comes into the player's view"},
      {"a clear-mode zombie is placed in sight of the post",
       [](json& s) {
         // Behind the house: its walk to the other zombie's point crosses the open street,
         // but it paces round its own point, out of sight.
         s["eGameModeType"] = "ZombieClear";
         s["itemDatum"] = json::array();
         s["Zombies"][0]["birthPos"] = {-3, 0, 28};
       },
       "Zombies[0] at (-3, 0, 28) paces out of the player's sight"},
      {"a refugee to protect stands in sight of the post",
       [](json& s) {
         s["eGameModeType"] = "RefugeeProtect";
         s["itemDatum"] = json::array();
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [0, 0, 28]}])");
       },
       "Refugees[0] at (0, 0, 28) stands out of the player's sight"},
      {"a spawn point comes into clear sight",
       [](json& s) {
         s["StagePlayerTfInfo"]["PlayerBirthPos"] = {0, -3, -25};
       },
       "ZombieSpawnInfos[0] at (-25, 0, -5) never comes into the player's view"},
      {"a spawned zombie comes into sight soon after it appears",
       [](json& s) {
         // Behind the house: it is seen once it rounds the corner on its way to the safe
         // house, too far on for a player waiting for it.
         s["ZombieSpawnInfos"][0]["BirthPos"] = {0, 0, 28};
       },
       "ZombieSpawnInfos[0] at (0, 0, 28) walks"},
      {"an extra zombie comes out where the refugees' guard sees it",
       [](json& s) {
         // Round the house's far corner: on a siege's way it is in sight within a few steps,
         // but a runner making for a refugee is halfway there by then.
         s["eGameModeType"] = "RefugeeProtect";
         s["itemDatum"] = json::array();
         s["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [25, 0, -20]}])");
         s["ZombieSpawnInfos"][0]["BirthPos"] = {12, 0, 27};
       },
       "ZombieSpawnInfos[0] at (12, 0, 27) lets an extra zombie out where the player cannot see it"},
  };
  for (const auto& c : cases) {
    json stage = SoundStage();
    c.edit(stage);
    const std::string faults = Describe(CheckStage(stage));
    EXPECT_NE(faults.find(c.expected), std::string::npos) << c.rule << ": expected \"" << c.expected << "\"; got:\n" << faults;
  }
}

// The sound stage's two zombies walking at the assault rifle's low post, nothing else placed.
json RifleStage() {
  json stage = SoundStage();
  stage["eGameModeType"] = "ZombieClear";
  stage["eWeaponType"] = "AssaultRifle";
  stage["itemDatum"] = json::array();
  stage["sceneItemDatum"] = json::array();
  stage["ZombieSpawnInfos"] = json::array();
  return stage;
}

// An assault-rifle zombie stops and strikes where it first comes within its reach of the
// player, before its marker when it comes from the side: from behind the post's left, on a
// view that turns little, it strikes where the player cannot turn; a view that turns far
// enough to the left sees it there.
TEST(StageValidator, ARifleZombieStrikingFromOutsideTheViewIsAFault) {
  json stage = RifleStage();
  stage["StagePlayerTfInfo"]["PlayerAngleOffset"]["Left"] = -28;
  stage["StagePlayerTfInfo"]["PlayerAngleOffset"]["Right"] = 28;
  stage["Zombies"][0]["birthPos"] = {-28, 0, -25};
  std::string faults = Describe(CheckStage(stage));
  EXPECT_NE(faults.find("Zombies[0] at (-28, 0, -25) strikes the player from ("), std::string::npos) << faults;
  EXPECT_NE(faults.find("), outside the player's view"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Zombies[1] at (20, 0, 25) strikes"), std::string::npos) << "it comes from in front:\n" << faults;
  stage["StagePlayerTfInfo"]["PlayerAngleOffset"]["Left"] = -70;
  faults = Describe(CheckStage(stage));
  EXPECT_EQ(faults.find("strikes the player"), std::string::npos) << faults;
}

// A long street cut across north of the post by a wall, with a lane behind a row of houses
// along its west side: a walker from the far street goes round by the lane, out of sight.
const char* const kLaneScene = R"({
  "scene": "S1", "layer": "SceneNear",
  "nodes": [
    {"name": "Street", "colliders": [{"shape": "box", "size": [60, 1, 260], "center": [0, -0.5, 100], "surface": "Concrete", "nav": "ground"}]},
    {"name": "Row", "colliders": [{"shape": "box", "size": [2, 20, 110], "center": [-11, 10, 85], "surface": "Concrete", "nav": "obstacle"}]},
    {"name": "Wall", "colliders": [{"shape": "box", "size": [40, 20, 4], "center": [10, 10, 22], "surface": "Concrete", "nav": "obstacle"}]}
  ]})";

// An assault-rifle zombie walks at the player all battle: one going round out of sight for
// minutes keeps the player waiting for nothing; one coming up the open street does not.
TEST(StageValidator, ARifleZombieWalkingLongOutOfSightIsAFault) {
  json stage = RifleStage();
  stage["Zombies"][0]["birthPos"] = {10, 0, 150};
  stage["Zombies"][1]["birthPos"] = {20, 0, 15};
  const std::string faults = Describe(CheckStage(stage, kLaneScene));
  EXPECT_NE(faults.find("Zombies[0] at (10, 0, 150) walks "), std::string::npos) << faults;
  EXPECT_NE(faults.find(" units on end out of the player's sight on its way to the player; at most 110"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Zombies[1] at (20, 0, 15) walks"), std::string::npos) << "it walks up the open street:\n" << faults;
}

// A long yard with a tall shed ten units in front of the post, east of its line of sight: the
// yard behind the shed is out of sight, the west side in the open.
const char* const kShedScene = R"({
  "scene": "S1", "layer": "SceneNear",
  "nodes": [
    {"name": "Yard", "colliders": [{"shape": "box", "size": [80, 1, 120], "center": [0, -0.5, 30], "surface": "Concrete", "nav": "ground"}]},
    {"name": "Shed", "colliders": [{"shape": "box", "size": [14, 20, 10], "center": [3, 10, -10], "surface": "Concrete", "nav": "obstacle"}]}
  ]})";

// The rifle's zombies run at the post: one coming round the shed, seen on the last few units
// of its way only, the player takes there, as long as most of them are seen coming. With most
// of them behind the shed they come out at the post together: each late one is named, the one
// in the open is not.
TEST(StageValidator, MostOfARifleStagesZombiesComingIntoSightLateIsAFault) {
  json stage = RifleStage();
  stage["Zombies"][0]["birthPos"] = {20, 0, 80};
  stage["Zombies"][1]["birthPos"] = {-38, 0, 30};
  std::string faults = Describe(CheckStage(stage, kShedScene));
  EXPECT_TRUE(faults.empty()) << "one of two comes late:\n" << faults;
  stage["Zombies"].push_back({{"id", 0}, {"birthPos", {8, 0, 70}}});
  faults = Describe(CheckStage(stage, kShedScene));
  EXPECT_NE(faults.find("Zombies[0] at (20, 0, 80) comes into the player's sight late ("), std::string::npos) << faults;
  EXPECT_NE(faults.find("Zombies[2] at (8, 0, 70) comes into the player's sight late ("), std::string::npos) << faults;
  EXPECT_NE(faults.find("2 of the stage's 3 zombies and spawn points come late, at most half"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Zombies[1] at (-38, 0, 30) comes into"), std::string::npos) << "it comes up the open side:\n" << faults;
}

// A 3-unit gap between two blocks across the street, 25 to 37 units from the post.
const char* const kAlleyScene = R"({
  "scene": "S1", "layer": "SceneNear",
  "nodes": [
    {"name": "Street", "colliders": [{"shape": "box", "size": [60, 1, 60], "center": [0, -0.5, 0], "surface": "Concrete", "nav": "ground"}]},
    {"name": "West", "colliders": [{"shape": "box", "size": [28.5, 20, 12], "center": [-15.75, 10, 6], "nav": "obstacle"}]},
    {"name": "East", "colliders": [{"shape": "box", "size": [28.5, 20, 12], "center": [15.75, 10, 6], "nav": "obstacle"}]}
  ]})";

// A clear-mode zombie paces round its point as far as the game's patrols take it (to the
// corners of a 12-unit square, and on from there): seen through the gap where it stands, it
// spends most of its battle behind the blocks.
TEST(StageValidator, AZombieSeenAtItsPointButPacingOutOfSightIsAFault) {
  json stage = SoundStage();
  stage["eGameModeType"] = "ZombieClear";
  stage["itemDatum"] = json::array();
  stage["ZombieSpawnInfos"] = json::array();
  stage["Zombies"][0]["birthPos"] = {0, 0, 18};
  stage["Zombies"][1]["birthPos"] = {0, 0, -12};
  std::string faults = Describe(CheckStage(stage, kAlleyScene));
  EXPECT_NE(faults.find("Zombies[0] at (0, 0, 18) paces out of the player's sight ("), std::string::npos) << faults;
  EXPECT_NE(faults.find("% of the ground it paces in sight, at least 50%)"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Zombies[1]"), std::string::npos) << "in the open street it paces in sight:\n" << faults;
  // A spawned zombie comes back to pace round its spawn point: the same holds for it.
  stage["Zombies"][0]["birthPos"] = {-6, 0, -12};
  stage["ZombieSpawnInfos"] = json::parse(R"([{"id": 1, "Id": 1, "BirthPos": [0, 0, 18], "Count": 1, "BirthTime": 2.8}])");
  faults = Describe(CheckStage(stage, kAlleyScene));
  EXPECT_NE(faults.find("ZombieSpawnInfos[0] at (0, 0, 18) paces out of the player's sight ("), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Zombies["), std::string::npos) << faults;
}

// A fence across the street's north end, open only at its west end: a zombie pacing in front
// of it in the east sees most of its ground in sight, but a draw behind the fence takes it the
// whole way round, out of sight, and back again.
const char* const kFenceScene = R"({
  "scene": "S1", "layer": "SceneNear",
  "nodes": [
    {"name": "Street", "colliders": [{"shape": "box", "size": [60, 1, 60], "center": [0, -0.5, 0], "surface": "Concrete", "nav": "ground"}]},
    {"name": "Fence", "colliders": [{"shape": "box", "size": [55, 20, 1], "center": [2.5, 10, 21], "nav": "obstacle"}]}
  ]})";

TEST(StageValidator, AZombiePacingTheLongWayRoundOutOfSightIsAFault) {
  json stage = SoundStage();
  stage["eGameModeType"] = "ZombieClear";
  stage["itemDatum"] = json::array();
  stage["ZombieSpawnInfos"] = json::array();
  stage["Zombies"][0]["birthPos"] = {22, 0, 17};
  stage["Zombies"][1]["birthPos"] = {0, 0, -12};
  std::string faults = Describe(CheckStage(stage, kFenceScene));
  EXPECT_NE(faults.find("Zombies[0] at (22, 0, 17) paces round its point by ways out of the player's sight ("), std::string::npos)
      << faults;
  EXPECT_NE(faults.find(" units on end, at most 30)"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("Zombies[1]"), std::string::npos) << faults;
  // Farther from the fence no draw lies behind it.
  stage["Zombies"][0]["birthPos"] = {22, 0, 9};
  faults = Describe(CheckStage(stage, kFenceScene));
  EXPECT_EQ(faults.find("Zombies[0]"), std::string::npos) << faults;
}

// A long straight street north of the post, the safe house at its south end: the extras of a
// siege come out of the spawn point in a stream, so it must not stand much nearer the door
// than the placed zombies do.
TEST(StageValidator, ASiegeSpawnPointNearerTheDoorThanThePlacedZombiesIsAFault) {
  const char* const street = R"({
    "scene": "S1", "layer": "SceneNear",
    "nodes": [{"name": "Street", "colliders": [{"shape": "box", "size": [20, 1, 200], "center": [0, -0.5, 90], "nav": "ground"}]}]})";
  json stage = SoundStage();
  stage["StagePlayerTfInfo"]["PlayerBirthPos"] = {0, 10, -12};
  stage["StagePlayerTfInfo"]["PlayerAngleOffset"] = json::parse(R"({"Up": -30, "Down": 60, "Left": -40, "Right": 40})");
  stage["itemDatum"] = json::parse(R"([{"id": 3, "birthPos": [0, 0, 0]}])");
  stage["sceneItemDatum"] = json::array();
  stage["Zombies"] = json::parse(R"([{"id": 0, "birthPos": [0, 0, 150]}, {"id": 0, "birthPos": [5, 0, 160]}, {"id": 0, "birthPos": [-5, 0, 170]}])");
  stage["ZombieSpawnInfos"][0]["BirthPos"] = {0, 0, 100};
  std::string faults = Describe(CheckStage(stage, street));
  EXPECT_NE(faults.find("ZombieSpawnInfos[0] at (0, 0, 100) lets the extras out "), std::string::npos) << faults;
  EXPECT_NE(faults.find(" units of way from the safe house, nearer than most of the placed zombies (the median of their ways is "),
            std::string::npos)
      << faults;
  stage["ZombieSpawnInfos"][0]["BirthPos"] = {0, 0, 140};
  faults = Describe(CheckStage(stage, street));
  EXPECT_TRUE(faults.empty()) << faults;
}

// A placed zombie runs at the refugees when the battle starts, the player watching for it; an
// extra one comes out in the middle of the fight: from the same spot 35 units of way from the
// refugee, the placed zombie is fair and the spawn point is not, until the refugee stands
// farther off.
TEST(StageValidator, AnExtraZombieNeedsALongerHeadStartToTheRefugeesThanAPlacedOne) {
  json stage = SoundStage();
  stage["eGameModeType"] = "RefugeeProtect";
  stage["itemDatum"] = json::array();
  stage["Refugees"] = json::parse(R"([{"id": 100, "birthPos": [10, 0, -10]}])");
  stage["Zombies"][0]["birthPos"] = {-25, 0, -5};
  std::string faults = Describe(CheckStage(stage));
  EXPECT_NE(faults.find("ZombieSpawnInfos[0] at (-25, 0, -5) reaches a refugee after 35 units; an extra zombie needs a head start of 40"),
            std::string::npos)
      << faults;
  EXPECT_EQ(faults.find("Zombies[0]"), std::string::npos) << faults;
  stage["Refugees"][0]["birthPos"] = {25, 0, -20};
  faults = Describe(CheckStage(stage));
  EXPECT_EQ(faults.find("ZombieSpawnInfos[0]"), std::string::npos) << faults;
}

TEST(StageValidator, AStageWhoseSceneHasNoLayoutIsAFault) {
  const std::string content = datatest::MakeTempDir("stagecheck");
  json stage = SoundStage();
  stage["sceneTag"] = "Dock";
  datatest::WriteFile(content + "/Scenes/S1.json", kScene);
  datatest::WriteFile(content + "/GameDataSo/DataTable/Stage/1.json", stage.dump());
  const std::string faults = Describe(StageValidator::Check(content));
  std::filesystem::remove_all(content);
  EXPECT_NE(faults.find("the scene Dock has no layout"), std::string::npos) << faults;
}

}  // namespace
