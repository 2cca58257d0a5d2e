// NavSceneGeometry: gathers a loaded scene's navigation input from its colliders, so a stage
// builds its mesh from the same boxes and meshes that stop bullets. Box and mesh colliders on
// the ground layers are walkable ground (a box by its top face); box colliders on the
// obstacle layers are obstacles (turned by their node's yaw). Inactive nodes, disabled
// colliders and triggers are left out.
#pragma once
#include <cstdint>

#include "engine/nav/NavMeshInput.h"

namespace engine {

class Node;

class NavSceneGeometry {
 public:
  // Adds what lies under `root` (root included) to `out`.
  static void collect(const Node& root, uint32_t groundLayers, uint32_t obstacleLayers, NavMeshInput& out);
};

}  // namespace engine
