// SceneMeshGen: the generated meshes of scene layouts. A layout node lists generator calls
// ({"kind": "building", "size": [10, 8, 9], ...}); each one appends low-poly geometry to the
// node's mesh (and lit windows, lamps and signs to its glowing mesh) and, for solid things,
// the colliders that stop bullets and shape the navigation mesh. The kinds and their
// parameters are listed in content/Scenes/README.md.
//
// Every call may carry "position" and "yaw" (degrees) to place it inside its node, so one node
// can hold a whole row of props. Random detail (sandbag jitter, rubble, the far skyline) draws
// from the layout's own generator, in document order, so a layout looks the same every load.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/MeshBuilder.h"

// How a collider takes part in the navigation mesh.
enum class ESceneNav : int32_t { None = 0, Ground = 1, Obstacle = 2 };

// One collider a layout or a generator asks for, in its node's local space.
struct SceneCollider {
  enum class Shape { Box, Capsule, Mesh } shape = Shape::Box;
  engine::Vec3 center{0.f};
  engine::Vec3 size{1.f};  // box: full edges; capsule: (radius, height, -)
  // Mesh: triangles in the node's local space (center and yaw stay 0); shapes no box fits,
  // such as sloped roofs and round tanks. Never part of the navigation input.
  std::shared_ptr<const engine::CollisionMesh> mesh;
  float yaw = 0.f;         // degrees about the node's up axis
  std::string surface;     // "Concrete", "Metal", ... or empty
  int layer = -1;          // -1: the node's layer
  ESceneNav nav = ESceneNav::None;
  bool trigger = false;
};

// What a generator call writes into.
struct SceneGenContext {
  engine::MeshBuilder& solid;
  engine::MeshBuilder& glow;
  std::vector<SceneCollider>& colliders;
  std::mt19937& rng;
  std::string where;        // file and key, for errors
  engine::Mat4 place{1.f};  // the call's placement inside its node
  float yaw = 0.f;
  engine::Vec3 offset{0.f};

  float Rand(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  // Placement of a local primitive: the call's placement times translate/rotate/scale.
  engine::Mat4 At(const engine::Vec3& p, const engine::Vec3& euler = engine::Vec3(0.f),
                  const engine::Vec3& scale = engine::Vec3(1.f)) const;
  // A box collider in the call's local space.
  void Collider(const engine::Vec3& center, const engine::Vec3& size, const char* surface, ESceneNav nav, float yaw = 0.f);
  // A triangle-mesh collider with the faces of `shape` (built with At() placements, like the
  // drawn mesh); nothing when the shape is empty.
  void MeshCollider(const engine::MeshBuilder& shape, const char* surface);
};

class SceneMeshGen {
 public:
  // Runs one generator call; throws std::runtime_error naming ctx.where for an unknown kind
  // or a bad parameter.
  static void Run(const nlohmann::json& call, SceneGenContext& ctx);
  static bool Has(const std::string& kind);
};
