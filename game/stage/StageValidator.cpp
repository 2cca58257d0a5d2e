#include "game/stage/StageValidator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/characters/CharacterNpc.h"
#include "game/characters/ZombieBase.h"
#include "game/core/GameLayer.h"
#include "game/data/AssetSoMgr.h"
#include "game/data/EnumNames.h"
#include "game/data/StageSo.h"
#include "game/stage/SceneLayout.h"
#include "game/stage/StageComponentTypes.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

// The stage-item row of the safe house (DtStageItem); its exit point is under its door.
constexpr int32_t kSafeHouseItem = 3;
// How far a placement may stand from the navigation mesh (the mesh keeps an agent's radius
// from walls and follows the ground only roughly).
constexpr float kOnMesh = 1.2f;
// A path reaches its goal when it ends this close to the goal's point on the mesh.
constexpr float kReached = 1.0f;
// Exit doors probe the ground from this far above their position (ExitDoor.OffsetUp), this deep.
constexpr float kDoorProbeUp = 1.5f;
constexpr float kDoorProbeDepth = 50.f;
// Where the player aims at a character: its chest.
constexpr float kChest = 1.2f;
// Half a character's width, across the line of sight.
constexpr float kHalfWidth = 0.3f;
// A character's head, which the sniper goes for.
constexpr float kHead = 1.6f;
// Spacing of the points along a way at which the view is tried.
constexpr float kSightStep = 2.f;
// The assault rifle's attack markers: 4 units from the player, yaws inside the limits by 28.
constexpr float kAttackDistance = 4.f;
constexpr float kAttackInset = 28.f;
// The player's head start: how far a zombie must walk to the nearest exit in a siege, or to the
// nearest refugee, before it can end the battle.
constexpr float kExitHeadStart = 45.f;
// Later missions send more runners at the safe houses (the share of runners grows with the
// mission number): a siege's head start grows by this much per mission after the twentieth.
// Each stage is played again 45 missions on, when most of its zombies run: the late sieges'
// nearest runners reached the door before the sniper had cleared the way behind them.
constexpr float kExitHeadStartPerMission = 2.0f;
constexpr int32_t kExitHeadStartFrom = 20;
constexpr float kRefugeeHeadStart = 12.f;
// Refugees to protect hold their ground where the zombies make for them at once. Played again
// 45 missions on, most of a stage's zombies run (up to 4.6 m/s): one a dozen units of way off
// was on its refugee a few seconds in, while the sniper took the first ones, and a zombie
// striking a refugee often stands in the line of fire through it. Later stages, with more
// runners the second time round, give a longer start.
constexpr float kProtectHeadStart = 20.f;
constexpr float kProtectHeadStartPerMission = 0.3f;
constexpr int32_t kProtectHeadStartFrom = 20;
constexpr float kRifleHeadStart = 60.f;
constexpr float kRifleWayMax = 300.f;
// Nor walk long out of the player's sight on its way (at a walk of about 1 m/s, that many
// seconds of an empty street): a way round behind a row of houses keeps the player waiting
// minutes for a zombie that is coming all the while.
constexpr float kRifleHiddenStretch = 110.f;
// The rifle's zombies come on at a run: the player must see them coming, on the last this many
// units of their way (at a runner's 4.6 m/s, about nine seconds), this share of it at least. A
// few that come round a corner late the player takes at the post; more than half of the stage's
// zombies and spawn points late and they come out there together (all the ways to a post behind
// a shop ran round its far side, and the zombies showed a dozen units off, one on another's heels).
constexpr float kRifleApproach = 40.f;
constexpr float kRifleApproachInSight = 0.5f;
// The step along a way when looking for where a zombie comes within reach of the player.
constexpr float kReachStep = 0.25f;
// How far from the safe house the zombies of a refugee siege stand (its door is the refugees').
constexpr float kClearOfTheDoor = 25.f;
// How much of a fleeing refugee's way to the safe house the player must see.
constexpr float kRefugeeWayInSight = 0.5f;
// A besieging zombie's last steps to the safe house's door: the player must see a good part of them,
// the last chance to stop it.
constexpr float kDoorApproach = 10.f;
constexpr float kDoorApproachInSight = 0.4f;
// And the whole way: the player sees each besieging zombie for this many units of it (at a walk
// of about 1 m/s, that many seconds to shoot it).
constexpr float kSiegeWayInSight = 12.f;
// And it comes into view this far (along its way) from the safe house: a runner that first
// shows at the mouth of a side alley 30 units from the door is in before the sniper, busy with
// the others, turns to it (the second cycle runs most of them, at up to 4.6 m/s).
constexpr float kSiegeSeenFromDoor = 40.f;
// How far a zombie from a spawn point may walk, on any way it may take, before the player can
// see it: an extra comes out where the player sees it or soon walks into view (at a walk of
// about 1 m/s a hidden walk of 16 units is a quarter of a minute of waiting for nothing).
constexpr float kSpawnSightWithin = 16.f;
// In the refugee modes an extra zombie makes for the nearest refugee as soon as it comes out,
// while the player is busy with the placed ones, and in later missions most extras run (up to
// 4.6 m/s): it must come out where the player sees it, and this many units of its way from the
// nearest refugee (with the runner's start, about ten seconds to pick it out and shoot it).
constexpr float kSpawnRefugeeHeadStart = 40.f;
// In a siege the extras come out of the spawn points one every few seconds while the sniper
// is busy with the placed zombies, and in later missions most of them run: a spawn point
// nearer the safe house than most placed zombies sends a stream of runners at the door in the
// thick of the fight. Its way may be at most this much shorter than the median of the placed
// zombies' ways (a runner covers it in under ten seconds).
constexpr float kSiegeSpawnSlack = 30.f;
// A clear-mode zombie paces round its birth point (a spawned one round its spawn point) as
// the game picks patrol points: drawn in the square of half side patrolRadius round it, each
// moved to the nearest walkable point within patrolRadius (CharacterNpc::GetPatrolPos), so up
// to CharacterNpc::PatrolReach() from it. The sniper must see this share of that ground.
constexpr float kPacingInSight = 0.5f;
// Draws per side of the square tried.
constexpr int kPacingGrid = 7;
// Nor may a draw take it the long way round, behind a fence or a row of houses, out of sight
// on end for longer than this (at a walk of about 1 m/s, half a minute of an empty yard, and
// as long again on its way back).
constexpr float kPacingHiddenWalk = 30.f;
constexpr uint32_t kSceneLayers =
    (1u << static_cast<uint32_t>(EGameLayer::SceneNear)) | (1u << static_cast<uint32_t>(EGameLayer::SceneFar));

std::string Where(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

std::string Text(const Vec3& p) {
  std::ostringstream s;
  s.precision(4);
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

// One scene built for checking: its colliders in a physics world of their own and its mesh.
struct BuiltScene {
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::NavMesh> mesh;
  std::string error;
};

std::unique_ptr<BuiltScene> BuildScene(const std::string& folder, const std::string& tag) {
  RegisterSceneLayoutTypes();
  auto out = std::make_unique<BuiltScene>();
  const std::string file = folder + "/Scenes/" + tag + ".json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out->error = "the scene " + tag + " has no layout (Scenes/" + tag + ".json)";
    return out;
  }
  try {
    const auto j = nlohmann::json::parse(in);
    SceneLayout layout(j, "Scenes/" + tag);
    out->physics = std::make_unique<engine::PhysicsWorld>();
    out->world = std::make_unique<engine::World>();
    engine::NavMeshInput input;
    layout.Build(out->world->sceneRoot(), &input);
    auto built = engine::NavMeshBuilder::build(input, layout.NavSettings());
    if (!built.mesh) out->error = "the scene " + tag + " has no navigation mesh: " + built.error;
    out->mesh = built.mesh;
    out->physics->syncTransforms();
  } catch (const std::exception& e) {
    out->error = std::string("the scene ") + tag + " cannot be built: " + e.what();
  }
  return out;
}

class StageCheck {
 public:
  StageCheck(const std::string& file, const StageSo& stage, BuiltScene& scene, std::vector<ContentFault>& faults)
      : _file(file), _s(stage), _scene(scene), _faults(faults) {}

  void Run() {
    const auto& player = _s.StagePlayerTfInfo;
    _eye = player.PlayerBirthPos;
    _limits = player.PlayerAngleOffset;
    const EGameModeType mode = _s.eGameModeType;

    // Every placement on the mesh.
    for (size_t i = 0; i < _s.Zombies.size(); ++i) OnMesh(Where("Zombies", i), _s.Zombies[i].birthPos);
    for (size_t i = 0; i < _s.Refugees.size(); ++i) OnMesh(Where("Refugees", i), _s.Refugees[i].birthPos);
    for (size_t i = 0; i < _s.ZombieSpawnInfos.size(); ++i) OnMesh(Where("ZombieSpawnInfos", i), _s.ZombieSpawnInfos[i].BirthPos);
    for (size_t i = 0; i < _s.sceneItemDatum.size(); ++i) OnMesh(Where("sceneItemDatum", i), _s.sceneItemDatum[i].birthPos);
    for (size_t i = 0; i < _s.itemDatum.size(); ++i) {
      const auto& item = _s.itemDatum[i];
      if (item.id == kSafeHouseItem)
        ExitPoint(Where("itemDatum", i), item.birthPos);
      else
        OnMesh(Where("itemDatum", i), item.birthPos);
    }

    // Where the characters go, and the zombies' way into view.
    std::vector<Vec3> refugees;
    for (const auto& r : _s.Refugees) refugees.push_back(r.birthPos);
    std::vector<engine::NavPath> refugeeWays;
    if (mode == EGameModeType::RefugeeSiege)
      for (size_t i = 0; i < _s.Refugees.size(); ++i) {
        Reaches(Where("Refugees", i), _s.Refugees[i].birthPos, _exits, "an exit");
        // The zombies catch a refugee on its way to the safe house: most of that way must be
        // in the sniper's sight.
        engine::NavPath way;
        if (!Nearest(_s.Refugees[i].birthPos, _exits, way)) continue;
        refugeeWays.push_back(way);
        const float share = ShareInSight(way, kHead);
        if (share < kRefugeeWayInSight)
          Fault(Where("Refugees", i) + " at " + Text(_s.Refugees[i].birthPos) + " walks to the safe house out of the player's sight (" +
                std::to_string(static_cast<int>(share * 100.f)) + "% of its way in sight)");
      }
    // The zombies close in on a refugee where it stands: the sniper must see it there, and
    // the ground round it where they will come at it.
    if (mode == EGameModeType::RefugeeProtect)
      for (size_t i = 0; i < _s.Refugees.size(); ++i) {
        const Vec3 at = _s.Refugees[i].birthPos;
        auto seen = [&](const Vec3& d) {
          const Vec3 p = at + d + Vec3(0.f, kHead, 0.f);
          return InLimits(p) && Clear(p);
        };
        int round = 0;
        for (const Vec3& d : {Vec3(1.5f, 0.f, 0.f), Vec3(-1.5f, 0.f, 0.f), Vec3(0.f, 0.f, 1.5f), Vec3(0.f, 0.f, -1.5f)})
          round += seen(d) ? 1 : 0;
        if (!seen(Vec3(0.f)) || round < 2)
          Fault(Where("Refugees", i) + " at " + Text(at) + " stands out of the player's sight (limits or line of sight)");
      }

    std::vector<Vec3> goals;
    const char* goalName = "";
    const bool rifle = _s.eWeaponType == EWeaponType::AssaultRifle && mode == EGameModeType::ZombieClear;
    const bool refugeeMode = mode == EGameModeType::RefugeeSiege || mode == EGameModeType::RefugeeProtect;
    // Zombies that clear-mode snipers hunt wander between the birth points, any of them.
    bool wander = false;
    if (mode == EGameModeType::ZombieSiege) {
      goals = _exits;
      goalName = "an exit";
    } else if (refugeeMode) {
      goals = refugees;
      goalName = "a refugee";
    } else if (rifle) {
      goals = AttackMarkers();
      goalName = "the attack markers beside the player";
    } else {
      for (const auto& z : _s.Zombies) goals.push_back(z.birthPos);
      goalName = "another zombie's birth point";
      wander = true;
    }
    // A siege's ways to the safe house: the placed zombies' lengths, the spawn points' by name.
    std::vector<float> placedWays;
    std::vector<std::pair<std::string, float>> spawnWays;
    // The rifle's zombies that come into sight late on their way to the post.
    struct Late {
      std::string where;
      Vec3 from;
      float share;
    };
    std::vector<Late> late;
    auto walker = [&](const std::string& where, const Vec3& from, bool placed) {
      std::vector<engine::NavPath> ways;
      if (rifle || wander) {
        // Each attack marker can be drawn and must be reachable; a wanderer may head for any
        // birth point and must reach at least one.
        for (const Vec3& g : goals) {
          if (glm::length(g - from) < 0.01f) continue;
          engine::NavPath p;
          if (Path(from, g, p))
            ways.push_back(p);
          else if (rifle)
            Fault(where + " at " + Text(from) + " cannot walk to the attack marker at " + Text(g));
        }
        // A zombie running at the rifle's post must give the player time to shoot it.
        if (rifle && !ways.empty()) {
          float shortest = ways[0].length();
          for (const auto& w : ways) shortest = std::min(shortest, w.length());
          if (shortest < kRifleHeadStart)
            Fault(where + " at " + Text(from) + " reaches the player after " + std::to_string(static_cast<int>(shortest)) +
                  " units; the player needs a head start of " + std::to_string(static_cast<int>(kRifleHeadStart)));
          // Nor keep the player waiting minutes for it to come within the rifle's reach.
          float longest = 0.f;
          for (const auto& w : ways) longest = std::max(longest, w.length());
          if (longest > kRifleWayMax)
            Fault(where + " at " + Text(from) + " walks " + std::to_string(static_cast<int>(longest)) + " units to the player; at most " +
                  std::to_string(static_cast<int>(kRifleWayMax)));
          float stretch = 0.f;
          for (const auto& w : ways) stretch = std::max(stretch, LongestHidden(w));
          if (stretch > kRifleHiddenStretch)
            Fault(where + " at " + Text(from) + " walks " + std::to_string(static_cast<int>(stretch)) +
                  " units on end out of the player's sight on its way to the player; at most " +
                  std::to_string(static_cast<int>(kRifleHiddenStretch)));
          float approach = 0.f;
          for (const auto& w : ways) approach += ShareInSight(Tail(w, kRifleApproach), kChest);
          approach /= static_cast<float>(ways.size());
          if (approach < kRifleApproachInSight) late.push_back({where, from, approach});
          // It stops and strikes where it first comes within its reach of the player, short of
          // its marker when it comes from the side: the player must be able to turn onto it there.
          for (const auto& w : ways) {
            Vec3 at;
            if (FirstWithinReach(w, ZombieBase::AttackPlayerDic, at) && !InLimits(at + Vec3(0.f, kChest, 0.f))) {
              Fault(where + " at " + Text(from) + " strikes the player from " + Text(at) + ", outside the player's view");
              break;
            }
          }
        }
        if (wander && ways.empty() && goals.size() > 1) Fault(where + " at " + Text(from) + " cannot walk to " + goalName);
      } else if (!goals.empty()) {
        engine::NavPath best;
        if (!Nearest(from, goals, best)) {
          Fault(where + " at " + Text(from) + " cannot walk to " + goalName);
        } else {
          ways.push_back(best);
          // A siege is held by shooting the zombies on their way in: the player must see
          // each one for a good part of its way to the safe house.
          if (mode == EGameModeType::ZombieSiege) {
            if (placed)
              placedWays.push_back(best.length());
            else
              spawnWays.push_back({where + " at " + Text(from), best.length()});
            const float last = ShareInSight(Tail(best, kDoorApproach), kChest);
            const float seen = ShareInSight(best, kChest) * best.length();
            if (last < kDoorApproachInSight)
              Fault(where + " at " + Text(from) + " walks to the safe house out of the player's sight (" +
                    std::to_string(static_cast<int>(last * 100.f)) + "% of its last " + std::to_string(static_cast<int>(kDoorApproach)) +
                    " units in sight)");
            else if (seen < kSiegeWayInSight)
              Fault(where + " at " + Text(from) + " walks to the safe house out of the player's sight (" +
                    std::to_string(static_cast<int>(seen)) + " units of its way in sight, at least " +
                    std::to_string(static_cast<int>(kSiegeWayInSight)) + ")");
            else if (const float left = best.length() - HiddenWalk(best); left < kSiegeSeenFromDoor)
              Fault(where + " at " + Text(from) + " comes into the player's view " + std::to_string(static_cast<int>(left)) +
                    " units of way from the safe house; at least " + std::to_string(static_cast<int>(kSiegeSeenFromDoor)));
          }
          const float headStart =
              mode == EGameModeType::ZombieSiege
                  ? kExitHeadStart + kExitHeadStartPerMission * static_cast<float>(std::max(0, _s.id - kExitHeadStartFrom))
              : mode == EGameModeType::RefugeeProtect
                  ? kProtectHeadStart + kProtectHeadStartPerMission * static_cast<float>(std::max(0, _s.id - kProtectHeadStartFrom))
                  : kRefugeeHeadStart;
          if (best.length() < headStart)
            Fault(where + " at " + Text(from) + " reaches " + goalName + " after " + std::to_string(static_cast<int>(best.length())) +
                  " units; the player needs a head start of " + std::to_string(static_cast<int>(headStart)));
          else if (refugeeMode && !placed && best.length() < kSpawnRefugeeHeadStart)
            Fault(where + " at " + Text(from) + " reaches " + goalName + " after " + std::to_string(static_cast<int>(best.length())) +
                  " units; an extra zombie needs a head start of " + std::to_string(static_cast<int>(kSpawnRefugeeHeadStart)));
        }
        // A refugee an arm's length away behind a stall is as good as reached: the way round
        // is no head start when the zombie's reach and the refugee's own steps close it.
        if (refugeeMode)
          for (const Vec3& g : goals)
            if (glm::length(Vec3(g.x - from.x, 0.f, g.z - from.z)) < kRefugeeHeadStart)
              Fault(where + " at " + Text(from) + " stands " + std::to_string(static_cast<int>(glm::length(g - from))) +
                    " units from the refugee at " + Text(g) + "; at least " + std::to_string(static_cast<int>(kRefugeeHeadStart)));
      }
      // Refugees run for the safe house: a zombie standing beside the way they run is on
      // them before the sniper has a shot.
      if (mode == EGameModeType::RefugeeSiege)
        for (const engine::NavPath& way : refugeeWays) {
          const float d = DistanceToWay(from, way);
          if (d < kRefugeeHeadStart)
            Fault(where + " at " + Text(from) + " stands " + std::to_string(static_cast<int>(d)) +
                  " units from a refugee's way to the safe house; at least " + std::to_string(static_cast<int>(kRefugeeHeadStart)));
        }
      // Refugees run for the safe house: a zombie waiting by its door catches them on the step.
      if (mode == EGameModeType::RefugeeSiege) {
        engine::NavPath toDoor;
        if (Nearest(from, _exits, toDoor) && toDoor.length() < kClearOfTheDoor)
          Fault(where + " at " + Text(from) + " waits " + std::to_string(static_cast<int>(toDoor.length())) +
                " units from the safe house the refugees run for; at least " + std::to_string(static_cast<int>(kClearOfTheDoor)));
      }
      if (ways.empty()) ways.push_back(engine::NavPath{{from}, true});
      // A clear-mode zombie spends its battle pacing round one of the placed zombies' points
      // (a spawned one walks to one first): the sniper must see it there, not only on a walk
      // it may never take.
      const bool seenThere = InLimits(from + Vec3(0.f, kChest, 0.f)) && Clear(from + Vec3(0.f, kChest, 0.f));
      if (refugeeMode && !placed && !seenThere)
        Fault(where + " at " + Text(from) + " lets an extra zombie out where the player cannot see it, and it runs at the refugees "
              "(limits or line of sight)");
      float pacingHidden = 0.f;
      if (wander && placed && !seenThere) {
        Fault(where + " at " + Text(from) + " paces out of the player's sight (limits or line of sight)");
      } else if (const float pacing = wander ? PacingInSight(from, pacingHidden) : 1.f; pacing < kPacingInSight) {
        Fault(where + " at " + Text(from) + " paces out of the player's sight (" + std::to_string(static_cast<int>(pacing * 100.f)) +
              "% of the ground it paces in sight, at least " + std::to_string(static_cast<int>(kPacingInSight * 100.f)) + "%)");
      } else if (pacingHidden > kPacingHiddenWalk) {
        Fault(where + " at " + Text(from) + " paces round its point by ways out of the player's sight (" +
              std::to_string(static_cast<int>(pacingHidden)) + " units on end, at most " +
              std::to_string(static_cast<int>(kPacingHiddenWalk)) + ")");
      } else if (!SeenOnTheWay(ways)) {
        Fault(where + " at " + Text(from) + " never comes into the player's view on its way (limits or line of sight)");
      } else if (!placed) {
        // A spawned zombie may take any of its ways: on each it must come into view soon.
        float hidden = 0.f;
        for (const auto& way : ways) hidden = std::max(hidden, HiddenWalk(way));
        if (hidden > kSpawnSightWithin)
          Fault(where + " at " + Text(from) + " walks " + std::to_string(static_cast<int>(hidden)) +
                " units out of the player's sight before it comes into view (at most " +
                std::to_string(static_cast<int>(kSpawnSightWithin)) + ")");
      }
    };
    for (size_t i = 0; i < _s.Zombies.size(); ++i) walker(Where("Zombies", i), _s.Zombies[i].birthPos, true);
    for (size_t i = 0; i < _s.ZombieSpawnInfos.size(); ++i) walker(Where("ZombieSpawnInfos", i), _s.ZombieSpawnInfos[i].BirthPos, false);
    if (!placedWays.empty()) {
      std::sort(placedWays.begin(), placedWays.end());
      const float median = placedWays[placedWays.size() / 2];
      for (const auto& [where, length] : spawnWays)
        if (length < median - kSiegeSpawnSlack)
          Fault(where + " lets the extras out " + std::to_string(static_cast<int>(length)) +
                " units of way from the safe house, nearer than most of the placed zombies (the median of their ways is " +
                std::to_string(static_cast<int>(median)) + ", at most " + std::to_string(static_cast<int>(kSiegeSpawnSlack)) +
                " units shorter)");
    }
    const size_t comers = _s.Zombies.size() + _s.ZombieSpawnInfos.size();
    if (late.size() * 2 > comers)
      for (const Late& l : late)
        Fault(l.where + " at " + Text(l.from) + " comes into the player's sight late (" + std::to_string(static_cast<int>(l.share * 100.f)) +
              "% of its last " + std::to_string(static_cast<int>(kRifleApproach)) + " units to the post in sight, at least " +
              std::to_string(static_cast<int>(kRifleApproachInSight * 100.f)) + "%); " + std::to_string(late.size()) + " of the stage's " + std::to_string(comers) +
              " zombies and spawn points come late, at most half");
  }

 private:
  void Fault(std::string message) { _faults.push_back(ContentFault{_file, 0, 0, std::move(message)}); }

  // The flat distance from p to the nearest point of a way.
  static float DistanceToWay(const Vec3& p, const engine::NavPath& way) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < way.corners.size(); ++i) {
      const Vec3 a(way.corners[i].x, 0.f, way.corners[i].z);
      const Vec3 b = i + 1 < way.corners.size() ? Vec3(way.corners[i + 1].x, 0.f, way.corners[i + 1].z) : a;
      const Vec3 q(p.x, 0.f, p.z);
      const Vec3 ab = b - a;
      const float len2 = glm::dot(ab, ab);
      const float t = len2 > 0.f ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
      best = std::min(best, glm::length(q - (a + ab * t)));
    }
    return best;
  }

  bool Snap(const Vec3& p, Vec3& out) const { return _scene.mesh && _scene.mesh->nearestPoint(p, kOnMesh, out); }

  void OnMesh(const std::string& where, const Vec3& p) {
    Vec3 on;
    if (!Snap(p, on)) Fault(where + " at " + Text(p) + " is not on the navigation mesh");
  }

  // The door's probe straight down; the point it finds must be walkable ground.
  void ExitPoint(const std::string& where, const Vec3& door) {
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layerMask = kSceneLayers;
    const Vec3 from = door + Vec3(0.f, kDoorProbeUp, 0.f);
    if (!_scene.physics->raycast(from, Vec3(0.f, -1.f, 0.f), kDoorProbeDepth, hit, filter)) {
      Fault(where + ": the safe house at " + Text(door) + " has no ground below its door within 50 units");
      return;
    }
    Vec3 on;
    if (!Snap(hit.point, on)) {
      Fault(where + ": the ground below the safe house's door at " + Text(hit.point) + " is not on the navigation mesh");
      return;
    }
    _exits.push_back(on);
  }

  // A complete path that ends at the goal's point on the mesh.
  bool Path(const Vec3& from, const Vec3& to, engine::NavPath& out) const {
    Vec3 a, b;
    if (!Snap(from, a) || !Snap(to, b)) return false;
    if (!_scene.mesh->findPath(a, b, out) || out.corners.empty()) return false;
    return glm::length(out.corners.back() - b) <= kReached;
  }

  bool Nearest(const Vec3& from, const std::vector<Vec3>& goals, engine::NavPath& best) const {
    bool any = false;
    for (const Vec3& g : goals) {
      // A goal where the character stands is reached at once (a zombie placed on a refugee).
      engine::NavPath p;
      if (Path(from, g, p) && (!any || p.length() < best.length())) {
        best = p;
        any = true;
      }
    }
    return any;
  }

  void Reaches(const std::string& where, const Vec3& from, const std::vector<Vec3>& goals, const char* what) {
    engine::NavPath p;
    if (!Nearest(from, goals, p)) Fault(where + " at " + Text(from) + " cannot walk to " + what);
  }

  std::vector<Vec3> AttackMarkers() {
    std::vector<Vec3> out;
    const float lo = _limits.Left + kAttackInset, hi = _limits.Right - kAttackInset;
    if (hi < lo) return out;
    for (float t : {0.f, 0.5f, 1.f}) {
      const float yaw = glm::radians(lo + (hi - lo) * t);
      const Vec3 marker = _eye + Vec3(kAttackDistance * std::sin(yaw), 0.f, kAttackDistance * std::cos(yaw));
      Vec3 ground;
      // The marker is at the player's height; the zombie walks to the ground below it.
      if (!_scene.mesh || !_scene.mesh->nearestPoint(marker, 2.5f, ground)) {
        Fault("the assault rifle's attack marker at " + Text(marker) + " (yaw " + std::to_string(lo + (hi - lo) * t) +
              ") has no walkable ground beside the player");
        continue;
      }
      out.push_back(ground);
    }
    return out;
  }

  // The view's angles to a point, as the player's view reads them (yaw wrapped like the view).
  bool InLimits(const Vec3& target) const {
    const Vec3 d = target - _eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    if (_limits.Left > 0.f && _limits.Right > 0.f && yaw < 0.f) yaw += 360.f;
    const float pitch = glm::degrees(std::atan2(-d.y, flat));
    return yaw >= _limits.Left && yaw <= _limits.Right && pitch >= _limits.Up && pitch <= _limits.Down;
  }

  // A character is seen when the line to it is clear and so is one beside it, a body's half
  // width to the left or right: a crack between two buildings shows no one.
  bool Clear(const Vec3& target) const {
    const Vec3 d = target - _eye;
    if (glm::length(d) < 0.01f) return true;
    if (!ClearLine(target)) return false;
    const Vec3 flat(d.x, 0.f, d.z);
    if (glm::length(flat) < 0.01f) return true;
    const Vec3 side = glm::normalize(Vec3(-flat.z, 0.f, flat.x)) * kHalfWidth;
    return ClearLine(target + side) || ClearLine(target - side);
  }

  bool ClearLine(const Vec3& target) const {
    const Vec3 d = target - _eye;
    const float length = glm::length(d);
    if (length < 0.01f) return true;
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layerMask = kSceneLayers;
    return !_scene.physics->raycast(_eye, d / length, length - 0.3f, hit, filter);
  }

  // The share of the patrol points the game may pick round `guard` (and the zombie can walk
  // to) where the player sees the zombie's chest.
  // The longest stretch out of sight on the way there is put in `hiddenWalk`.
  float PacingInSight(const Vec3& guard, float& hiddenWalk) const {
    const float r = CharacterNpc::kPatrolRadius;
    int seen = 0, all = 0;
    hiddenWalk = 0.f;
    for (int i = 0; i < kPacingGrid; ++i)
      for (int k = 0; k < kPacingGrid; ++k) {
        const float step = 2.f * r / static_cast<float>(kPacingGrid - 1);
        const Vec3 draw = guard + Vec3(-r + step * static_cast<float>(i), 0.f, -r + step * static_cast<float>(k));
        Vec3 at;
        engine::NavPath way;
        if (!_scene.mesh->nearestPoint(draw, r, at) || !Path(guard, at, way)) continue;
        ++all;
        hiddenWalk = std::max(hiddenWalk, LongestHidden(way));
        const Vec3 chest = at + Vec3(0.f, kChest, 0.f);
        if (InLimits(chest) && Clear(chest)) ++seen;
      }
    return all ? static_cast<float>(seen) / static_cast<float>(all) : 1.f;
  }

  // The last `length` units of a way (all of it when it is shorter).
  static engine::NavPath Tail(const engine::NavPath& way, float length) {
    engine::NavPath tail{{}, way.complete};
    if (way.corners.empty()) return tail;
    tail.corners.push_back(way.corners.back());
    for (size_t i = way.corners.size() - 1; i > 0 && length > 0.f; --i) {
      const Vec3 a = way.corners[i], b = way.corners[i - 1];
      const float leg = glm::length(b - a);
      if (leg >= length) {
        tail.corners.push_back(a + (b - a) * (length / leg));
        break;
      }
      tail.corners.push_back(b);
      length -= leg;
    }
    std::reverse(tail.corners.begin(), tail.corners.end());
    return tail;
  }

  // The share of the points along a way (every kSightStep, at the given height) in sight.
  float ShareInSight(const engine::NavPath& way, float height) const {
    int seen = 0, all = 0;
    for (size_t i = 0; i + 1 < way.corners.size(); ++i) {
      const Vec3 a = way.corners[i], b = way.corners[i + 1];
      const int steps = std::max(1, static_cast<int>(glm::length(b - a) / kSightStep));
      for (int k = 0; k < steps; ++k, ++all) {
        const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)) + Vec3(0.f, height, 0.f);
        if (InLimits(p) && Clear(p)) ++seen;
      }
    }
    return all ? static_cast<float>(seen) / static_cast<float>(all) : 1.f;
  }

  // How far along a way a character walks before the player first sees its chest (the whole
  // way when it is never seen).
  float HiddenWalk(const engine::NavPath& way) const {
    float walked = 0.f;
    for (size_t i = 0; i < way.corners.size(); ++i) {
      const Vec3 a = way.corners[i];
      const Vec3 b = i + 1 < way.corners.size() ? way.corners[i + 1] : a;
      const float leg = glm::length(b - a);
      const int steps = std::max(1, static_cast<int>(leg / kSightStep));
      for (int k = 0; k < steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Vec3 p = a + (b - a) * t + Vec3(0.f, kChest, 0.f);
        if (InLimits(p) && Clear(p)) return walked + leg * t;
      }
      walked += leg;
    }
    return walked;
  }

  // The longest stretch of a way walked without the player seeing the walker's chest.
  float LongestHidden(const engine::NavPath& way) const {
    float run = 0.f, longest = 0.f;
    for (size_t i = 0; i + 1 < way.corners.size(); ++i) {
      const Vec3 a = way.corners[i], b = way.corners[i + 1];
      const float leg = glm::length(b - a);
      const int steps = std::max(1, static_cast<int>(leg / kSightStep));
      for (int k = 0; k < steps; ++k) {
        const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)) + Vec3(0.f, kChest, 0.f);
        run = InLimits(p) && Clear(p) ? 0.f : run + leg / static_cast<float>(steps);
        longest = std::max(longest, run);
      }
    }
    return longest;
  }

  // The first point of a way within `reach` of the player, measured flat as the zombie does.
  bool FirstWithinReach(const engine::NavPath& way, float reach, Vec3& at) const {
    for (size_t i = 0; i + 1 < way.corners.size(); ++i) {
      const Vec3 a = way.corners[i], b = way.corners[i + 1];
      const int steps = std::max(1, static_cast<int>(glm::length(b - a) / kReachStep));
      for (int k = 0; k <= steps; ++k) {
        const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
        if (glm::length(Vec3(p.x - _eye.x, 0.f, p.z - _eye.z)) <= reach) {
          at = p;
          return true;
        }
      }
    }
    return false;
  }

  bool SeenOnTheWay(const std::vector<engine::NavPath>& ways) const {
    for (const auto& way : ways) {
      for (size_t i = 0; i < way.corners.size(); ++i) {
        const Vec3 a = way.corners[i];
        const Vec3 b = i + 1 < way.corners.size() ? way.corners[i + 1] : a;
        const int steps = std::max(1, static_cast<int>(glm::length(b - a) / kSightStep));
        for (int k = 0; k < steps; ++k) {
          const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)) + Vec3(0.f, kChest, 0.f);
          if (InLimits(p) && Clear(p)) return true;
        }
      }
    }
    return false;
  }

  const std::string& _file;
  const StageSo& _s;
  BuiltScene& _scene;
  std::vector<ContentFault>& _faults;
  Vec3 _eye{0.f};
  PlayerAngleOffset _limits;
  std::vector<Vec3> _exits;
};

}  // namespace

std::vector<ContentFault> StageValidator::Check(const std::string& contentFolder) {
  std::vector<ContentFault> faults;
  const fs::path dir = fs::path(contentFolder) / "GameDataSo/DataTable/Stage";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return faults;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::unique_ptr<BuiltScene>> scenes;
  for (const auto& path : files) {
    const std::string file = fs::relative(path, contentFolder).generic_string();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto stage = std::dynamic_pointer_cast<StageSo>(AssetSoMgr::ParseAsset(text.str(), StageSo::TypeName, problem));
    if (!stage || stage->sceneTag == ESceneTag::Non) continue;  // the asset checks report these
    const std::string tag = EnumName(stage->sceneTag);
    auto& scene = scenes[tag];
    if (!scene) scene = BuildScene(contentFolder, tag);
    if (!scene->error.empty()) {
      faults.push_back(ContentFault{file, 0, 0, scene->error});
      continue;
    }
    StageCheck(file, *stage, *scene, faults).Run();
  }
  return faults;
}
