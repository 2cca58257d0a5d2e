/*
 * Turns JSON shape descriptions into meshes and keeps shared meshes in two process-wide tables,
 * one by name and one by description text. A plain string is looked up by name; anything else goes
 * through the description table, and on a miss its parts are appended one by one to a local
 * builder whose result is stored. A description can itself refer to a named mesh, which must have
 * been added before the description is built.
 */
#include "engine/render/MeshLibrary.h"

#include <unordered_map>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderJson.h"

namespace engine {
namespace {
struct Store {
  std::unordered_map<std::string, std::shared_ptr<const Mesh>> named;
  std::unordered_map<std::string, std::shared_ptr<const Mesh>> described;
};
Store& store() {
  static Store s;
  return s;
}

// Reads the common fields first, then those of the chosen shape, and makes one builder call.
// Errors name the field: an unknown shape in the second part of "crate" is reported at
// "crate[1].shape".
void appendPart(MeshBuilder& b, const nlohmann::json& part, const std::string& where) {
  namespace rj = renderjson;
  if (!part.is_object()) rj::fail(where, "a mesh part is an object with a \"shape\"");
  const std::string shape = rj::text(part, "shape", "", where);
  const Mat4 xf = MeshBuilder::placement(rj::vec3(part, "position", Vec3(0.f), where), rj::vec3(part, "rotation", Vec3(0.f), where),
                                         rj::vec3(part, "scale", Vec3(1.f), where));
  const Vec4 color = rj::color(part, "color", Vec4(1.f), where);
  const int segments = rj::integer(part, "segments", 8, where);
  if (segments < 3 || segments > 64) rj::fail(where + ".segments", "expected 3..64");
  auto positive = [&](const char* key, float def) {
    const float v = rj::number(part, key, def, where);
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(v > 0.f)) rj::fail(where + "." + key, "must be above 0");
    return v;
  };
  if (shape == "box") {
    b.addBox(rj::vec3(part, "size", Vec3(1.f), where), color, xf);
  } else if (shape == "cylinder") {
    const float r = positive("radius", 0.5f);
    // radiusTop skips the positive check because 0 is meaningful here (a cone); left out, it takes
    // the radius just read and the sides are straight.
    b.addCylinder(r, positive("height", 1.f), color, xf, segments, rj::number(part, "radiusTop", r, where));
  } else if (shape == "cone") {
    b.addCone(positive("radius", 0.5f), positive("height", 1.f), color, xf, segments);
  } else if (shape == "sphere") {
    b.addSphere(positive("radius", 0.5f), color, xf, segments, rj::integer(part, "rings", 6, where));
  } else if (shape == "capsule") {
    b.addCapsule(positive("radius", 0.5f), positive("height", 2.f), color, xf, segments, rj::integer(part, "rings", 3, where));
  } else if (shape == "wedge") {
    b.addWedge(rj::vec3(part, "size", Vec3(1.f), where), color, xf);
  } else if (shape == "extrude") {
    auto it = part.find("points");
    if (it == part.end() || !it->is_array()) rj::fail(where + ".points", "expected a list of [x, y] points");
    std::vector<Vec2> pts;
    for (auto& p : *it) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) rj::fail(where + ".points", "expected [x, y] points");
      pts.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    if (!b.addExtrusion(pts, positive("depth", 1.f), color, xf)) rj::fail(where + ".points", "the outline has no area or crosses itself");
  } else if (shape == "quad") {
    const Vec2 s = rj::vec2(part, "size", Vec2(1.f), where) * 0.5f;
    // This corner order makes the front face -Z: for size [1,1], b - a is (0,1,0) and c - a is
    // (1,1,0), whose cross product is (0,0,-1).
    b.addQuad(Vec3(-s.x, -s.y, 0), Vec3(-s.x, s.y, 0), Vec3(s.x, s.y, 0), Vec3(s.x, -s.y, 0), color, xf);
  } else if (shape == "mesh") {
    const std::string name = rj::text(part, "name", "", where);
    auto m = MeshLibrary::find(name);
    if (!m) rj::fail(where + ".name", "no mesh named \"" + name + "\"");
    // The part's colour acts as a tint here, so the default white keeps the mesh's own colours.
    b.addMesh(*m, xf, color);
  } else {
    rj::fail(where + ".shape", "unknown shape \"" + shape + "\" (box, cylinder, cone, sphere, capsule, wedge, extrude, quad, mesh)");
  }
}
}  // namespace

// Adding under an existing name replaces the entry; holders of the earlier mesh keep it alive
// through their own pointer.
void MeshLibrary::add(const std::string& name, std::shared_ptr<const Mesh> mesh) { store().named[name] = std::move(mesh); }

std::shared_ptr<const Mesh> MeshLibrary::find(const std::string& name) {
  auto it = store().named.find(name);
  return it == store().named.end() ? nullptr : it->second;
}

void MeshLibrary::appendParts(MeshBuilder& b, const nlohmann::json& d, const std::string& where) {
  const nlohmann::json* parts = &d;
  // An object without "parts" is itself a single part, so a one-shape mesh needs no list around
  // it.
  if (d.is_object()) {
    auto it = d.find("parts");
    if (it == d.end()) {
      appendPart(b, d, where);
      return;
    }
    parts = &*it;
  }
  if (!parts->is_array()) renderjson::fail(where, "expected a list of mesh parts");
  for (size_t i = 0; i < parts->size(); ++i) appendPart(b, (*parts)[i], where + "[" + std::to_string(i) + "]");
}

std::shared_ptr<const Mesh> MeshLibrary::fromJson(const nlohmann::json& d, const std::string& where) {
  if (d.is_string()) {
    auto m = find(d.get<std::string>());
    if (!m) renderjson::fail(where, "no mesh named \"" + d.get<std::string>() + "\"");
    return m;
  }
  // Colours are baked into vertices, so the palette generation is part of the key: the same text
  // under generations 3 and 4 gives "3:..." and "4:..." and two meshes.
  const std::string key = std::to_string(Palette::generation()) + ":" + d.dump();
  auto& cache = store().described;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshBuilder b;
  appendParts(b, d, where);
  if (b.empty()) renderjson::fail(where, "the mesh has no faces");
  auto mesh = b.build();
  // Reached only after a successful build, so a failing description leaves no entry behind.
  cache.emplace(key, mesh);
  return mesh;
}

void MeshLibrary::clear() {
  store().named.clear();
  store().described.clear();
}

}  // namespace engine
