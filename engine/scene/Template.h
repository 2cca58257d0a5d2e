// Template: a packaged node tree (a prefab) read from JSON, instantiated as many times as the
// game needs. The pools instantiate templates from "Prefabs/<kind>/<key>"; anything else that
// authors node trees (the persistent scene, test fixtures) can use the same format.
//
// JSON format of one node (every field optional, default written next to it):
//   {
//     "name": "Node",             node name (the pool renames its roots to the template key)
//     "tag": "",                  tag read by hit tests
//     "layer": 0,                 0..31
//     "active": true,             own active flag
//     "position": [0, 0, 0],      local position
//     "rotation": [0, 0, 0],      local Euler degrees (pitch x, yaw y, roll z)
//     "scale": [1, 1, 1],         local scale; a single number means uniform
//     "components": [ {"type": "AudioSource", "loop": true, ...}, ... ],
//     "children": [ <node>, ... ]
//   }
// A component entry names a type registered in ComponentRegistry; the whole entry is the
// factory's parameters. Instantiation has two phases: every node first, then every component
// (depth first, own node before children), so a factory can resolve node paths; component to
// component links go through TemplateContext::afterBuild.
//
// Parsing validates the node fields once (bad content is reported with the file and the
// field); instantiation walks the parsed description, not the JSON.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Math.h"

namespace engine {

class Node;

class Template {
 public:
  // Parses a node tree; throws ContentError naming `source` and the bad field.
  Template(const nlohmann::json& tree, std::string source);

  const std::string& source() const { return _source; }
  // Number of nodes in the tree (the root included).
  size_t nodeCount() const { return _nodes.size(); }
  // Builds a new detached node tree (no world: components are created but see no lifecycle
  // callbacks until the tree is placed under an active node of a world). An unknown
  // component type or a bad parameter throws ContentError naming the file, the node and the key.
  std::unique_ptr<Node> instantiate() const;
  // The authored parameters of the first component of a type in the tree (depth first), or
  // nullptr: what preparation reads of a template without building it (an animator's graph).
  const nlohmann::json* componentParams(std::string_view type) const;

  // Loads "<content>/<resourcePath>.json" once and caches it (misses included); its source()
  // is "<resourcePath>.json". nullptr when the file does not exist (logged as a warning with
  // its path); a file that exists but is not a valid template (not a regular file, not JSON,
  // nested deeper than JsonFile::kMaxDepth, a bad field) throws ContentError (every time it
  // is asked for).
  static std::shared_ptr<const Template> load(const std::string& resourcePath);
  // True when load() would find a file (cached answer).
  static bool exists(const std::string& resourcePath) { return load(resourcePath) != nullptr; }
  // load() for a template the run cannot go on without: a missing one throws ContentError
  // naming "<resourcePath>.json" too (the run ends with status 3).
  static std::shared_ptr<const Template> require(const std::string& resourcePath);
  // The folder load() reads from; defaults to the running engine's content folder.
  static void setContentDir(std::string dir);
  static std::string contentDir();
  static void clearCache();

 private:
  struct ComponentDesc {
    std::string type;
    nlohmann::json params;
  };
  struct NodeDesc {
    std::string name = "Node";
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
    std::vector<ComponentDesc> components;
    int parent = -1;  // index into _nodes; -1 for the root
  };
  void parseNode(const nlohmann::json& j, int parent, const std::string& where);

  std::string _source;
  std::vector<NodeDesc> _nodes;  // depth-first pre-order, root first
};

}  // namespace engine
