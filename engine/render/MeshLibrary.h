// MeshLibrary: meshes by name, and meshes built from JSON descriptions. Content code adds
// the meshes it builds in code under a name ("zombie/head"); templates either name one or
// describe one. Identical descriptions (under the same palette) share one mesh, so every
// instance of a pooled template draws in one instanced batch.
//
// Description format: a library name ("crate"), a list of parts, or {"parts": [...]}.
// A part: {"shape": ..., "position": [0,0,0], "rotation": [0,0,0] (Euler degrees),
//          "scale": [1,1,1], "color": "#ffffff" or a palette name, ...shape fields}
//   box      "size": [1,1,1]
//   cylinder "radius": 0.5, "height": 1, "radiusTop": radius, "segments": 8
//   cone     "radius": 0.5, "height": 1, "segments": 8
//   sphere   "radius": 0.5, "segments": 8, "rings": 6
//   capsule  "radius": 0.5, "height": 2, "segments": 8, "rings": 3
//   wedge    "size": [1,1,1]
//   extrude  "points": [[x,y], ...] (outline in XY), "depth": 1
//   quad     "size": [1,1] (in XY, facing -Z)
//   mesh     "name": a library mesh
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder;

class MeshLibrary {
 public:
  static void add(const std::string& name, std::shared_ptr<const Mesh> mesh);
  // nullptr when there is none by that name.
  static std::shared_ptr<const Mesh> find(const std::string& name);
  // Builds (or reuses) the mesh of a description; throws std::runtime_error naming `where`.
  static std::shared_ptr<const Mesh> fromJson(const nlohmann::json& description, const std::string& where);
  // Appends the parts of a description to a builder (the same rules as fromJson).
  static void appendParts(MeshBuilder& builder, const nlohmann::json& description, const std::string& where);
  // Drops every named and cached mesh (tests, content reloads).
  static void clear();
};

}  // namespace engine
