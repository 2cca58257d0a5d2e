// SceneLayout: a scene as data (content/Scenes/<name>.json, format in content/Scenes/README.md):
// its palette, its default mood (lights, fog, sky), a tree of nodes with generated meshes,
// colliders on the scene layers with surface tags, lights and other components, and the named
// anchors stages are written against (the firing positions, zombie births, patrol points,
// exits, refugee and item spots, the assault-rifle attack markers).
//
// Build() makes the node tree and gathers the navigation input (walkable ground and the
// obstacles closed buildings, cars and walls make); BuildNavMesh() turns that input into the
// stage's mesh: the one shipped with the game, or through the cache under the data folder. The battle scenes load through
// LoadScene (SceneLoader); the hub builds its layout inside its own template.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/app/StaticReset.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/render/Palette.h"
#include "game/data/StageSo.h"

namespace engine {
class Node;
}

// A named point of a scene: where a stage may put the player, a zombie, an exit...
struct SceneAnchor {
  std::string name;  // unique in the scene ("Player", "Birth3", "Exit1")
  std::string kind;  // "Player", "PlayerLow", "Attack", "Birth", "Patrol", "Exit", "Refugee", "Item", "Spawn"
  engine::Vec3 position{0.f};
  engine::Vec3 rotation{0.f};  // Euler degrees (the facing; the view's start for the player)
  engine::Vec3 door{0.f};      // exits: the door on the facade (position is the ground point)
  PlayerAngleOffset limits;    // player posts: how far the view turns
};

class SceneLayout {
 public:
  // Parses and checks a layout; throws std::runtime_error naming `source` and the bad key.
  SceneLayout(const nlohmann::json& j, std::string source);

  // "Scenes/S1" → content/Scenes/S1.json, parsed once and cached. nullptr (logged as a content
  // error) when the file is missing or bad.
  static std::shared_ptr<const SceneLayout> Load(const std::string& resourcePath);
  static void ClearCache();

  const std::string& Source() const { return _source; }
  const std::vector<SceneAnchor>& Anchors() const { return _anchors; }
  const SceneAnchor* FindAnchor(const std::string& name) const;
  // The scene's own mood; a stage whose environment record is empty gets this one.
  const GameEnvironmentInfo& Environment() const { return _environment; }
  const engine::Palette& ScenePalette() const { return _palette; }
  const engine::NavBuildSettings& NavSettings() const { return _navSettings; }

  // Builds the nodes under root (root's own place is kept; its children are added), with
  // the layout's palette current while the meshes are made. Adds the walkable ground and the
  // obstacles to `nav` when given. Template components are created as in a template, with
  // node paths relative to root. Throws std::runtime_error on bad content.
  void Build(engine::Node& root, engine::NavMeshInput* nav) const;

  // The navigation mesh of `input`: the one shipped beside the content (baked when the game
  // was built) when a matching, intact file is there, else the one cached under the data
  // folder ("NavCache/"), else built and cached there.
  static engine::NavBuildResult BuildNavMesh(const engine::NavMeshInput& input, const engine::NavBuildSettings& settings);
  // The cache folder (DATA/NavCache); empty when no data folder is set.
  static std::string NavCacheFolder();
  // The shipped meshes of the content folder in use (engine::NavMeshBuilder::shippedFolderFor),
  // unless set otherwise (an empty name: none; benchmarks and tests).
  static std::string ShippedNavCacheFolder();
  static void SetShippedNavCacheFolder(std::string folder) { _shippedNavOverride = std::move(folder); }
  static void ResetForTests() { _shippedNavOverride.reset(); }
  HG_STATIC_RESET(SceneLayout, ResetForTests);

 private:
  struct BuildState;
  void BuildNode(const nlohmann::json& j, engine::Node& parent, const std::string& where, int parentLayer, BuildState& state) const;

  static inline std::optional<std::string> _shippedNavOverride;

  nlohmann::json _json;
  std::string _source;
  std::vector<SceneAnchor> _anchors;
  GameEnvironmentInfo _environment;
  engine::Palette _palette;
  engine::NavBuildSettings _navSettings;
  uint32_t _seed = 1;
  int _layer = 0;
};

// Layer names the layouts use ("SceneNear", "Refuges", ...) or a number 0..31; -1 when neither.
int SceneLayerOf(const nlohmann::json& value);
