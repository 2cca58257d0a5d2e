// SceneLoader: builds a battle scene for LoadScene from its layout (content/Scenes/<name>.json):
// the node tree with its meshes, colliders and components, then the navigation mesh from the
// layout's walkable ground and obstacles (through the cache under the data folder), handed to
// the navigation world before the scene goes live.
#pragma once
#include <memory>
#include <string>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {
class Node;
}
class SceneLayout;

struct SceneLoadReport {
  std::shared_ptr<const SceneLayout> layout;
  engine::NavBuildResult nav;
};

class SceneLoader {
 public:
  // The scene's root; throws engine::ContentError when the layout is missing or bad.
  static std::unique_ptr<engine::Node> Build(const std::string& name, SceneLoadReport* report = nullptr);
  // The layout of the battle scene built last (nullptr before the first).
  static const std::shared_ptr<const SceneLayout>& Current() { return _current; }

 private:
  static inline std::shared_ptr<const SceneLayout> _current;
};
