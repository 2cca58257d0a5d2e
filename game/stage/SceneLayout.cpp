/*
 * Turns a JSON scene description into nodes, meshes, colliders and navigation input. The
 * constructor checks the top-level settings and anchors, while the contents of the nodes are
 * checked only when Build walks them. Load parses each file once and shares the result through a
 * locked cache. Build creates the node tree depth first, then the anchors, and last the
 * components, which BuildNode has only collected in the BuildState. The random generator is seeded
 * anew for each Build, so the same layout gives the same draws and its navigation mesh can be
 * found again in a cache.
 */
#include "game/stage/SceneLayout.h"

#include <cmath>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>

#include "engine/app/Log.h"
#include "engine/persist/DataFolder.h"
#include "engine/persist/JsonFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/GameLayer.h"
#include "game/data/JsonFields.h"
#include "game/stage/SceneMeshGen.h"

namespace {

using engine::Mat4;
using engine::Node;
using engine::Vec3;
using json = nlohmann::json;
namespace rj = engine::renderjson;

// "Default" is not listed because SceneLayerOf maps it to 0 itself.
const std::pair<const char*, EGameLayer> kLayerNames[] = {
    {"HeadUi", EGameLayer::HeadUi},
    {"CharacterDamage", EGameLayer::CharacterDamage},
    {"SceneNear", EGameLayer::SceneNear},
    {"SceneFar", EGameLayer::SceneFar},
    {"StageItem", EGameLayer::StageItem},
    {"RivalCharacter", EGameLayer::RivalCharacter},
    {"AmicableCharacter", EGameLayer::AmicableCharacter},
    {"CameraRayScout", EGameLayer::CameraRayScout},
    {"Refuges", EGameLayer::Refuges},
    {"RefugeWeapon", EGameLayer::RefugeWeapon},
    {"RefugeZombie", EGameLayer::RefugeZombie},
    {"WeaponUp", EGameLayer::WeaponUp},
    {"Fx", EGameLayer::Fx},
};

// The empty name is accepted on purpose by the check in SurfaceAt: it means no tag for a node, and
// the node's own tag for a collider.
const char* const kSurfaces[] = {"", "Concrete", "Metal", "Dirt", "Blood", "Tree", "GasTank", "Target"};

const char* const kAnchorKinds[] = {"Player", "PlayerLow", "Attack", "Birth", "Patrol", "Exit", "Refugee", "Item", "Spawn", "Mark"};

// The default is returned unchecked, which lets ColliderOf pass -1 to mean "use the node's layer",
// although -1 written in a layout is an error.
int LayerAt(const json& j, const char* key, int def, const std::string& where) {
  if (!j.contains(key)) return def;
  const int l = SceneLayerOf(j[key]);
  if (l < 0) rj::fail(where + "." + key, "expected a layer name or 0..31");
  return l;
}

std::string SurfaceAt(const json& j, const std::string& def, const std::string& where) {
  if (!j.contains("surface")) return def;
  if (!j["surface"].is_string()) rj::fail(where + ".surface", "expected a surface name");
  const std::string s = j["surface"].get<std::string>();
  for (const char* k : kSurfaces)
    if (s == k) return s;
  rj::fail(where + ".surface", "\"" + s + "\" is not a surface (Concrete, Metal, Dirt, Blood, Tree, GasTank, Target)");
}

ESceneNav NavAt(const json& j, ESceneNav def, const std::string& where) {
  if (!j.contains("nav")) return def;
  // A value that is not a string becomes "?", which matches none of the names and so ends in the
  // same error as a misspelt one.
  const std::string s = j["nav"].is_string() ? j["nav"].get<std::string>() : "?";
  if (s == "ground") return ESceneNav::Ground;
  if (s == "obstacle") return ESceneNav::Obstacle;
  if (s == "none") return ESceneNav::None;
  rj::fail(where + ".nav", "expected \"ground\", \"obstacle\" or \"none\"");
}

// Adds one collider's share of the navigation input, in world space.
void AddNav(const Node& n, const SceneCollider& c, engine::NavMeshInput& nav) {
  // Only boxes count for navigation; a capsule or mesh collider adds nothing even when its nav
  // says ground or obstacle.
  if (c.nav == ESceneNav::None || c.shape != SceneCollider::Shape::Box) return;
  const Mat4& m = n.worldMatrix();
  const Vec3 h = c.size * 0.5f;
  auto w = [&](float x, float y, float z) { return Vec3(m * engine::Vec4(x, y, z, 1.f)); };
  if (c.nav == ESceneNav::Ground) {
    // Walkable ground is just the top face of the box: for a size of (10, 1, 10), a 10 by 10 quad
    // at local y 0.5.
    nav.addQuad(w(-h.x, h.y, -h.z), w(h.x, h.y, -h.z), w(h.x, h.y, h.z), w(-h.x, h.y, h.z));
    return;
  }
  // The matrix columns are the box's axes in world space, their lengths being its scale. The box
  // stands upright when its y axis has next to no x or z part.
  const Vec3 ax = Vec3(m[0]), ay = Vec3(m[1]);
  const bool upright = std::abs(ay.x) < 1e-3f && std::abs(ay.z) < 1e-3f;
  if (upright) {
    // A turn by yaw about y takes the x axis to (cos, 0, -sin), hence the minus sign: an axis of
    // (0, 0, -1) gives atan2(1, 0), which is 90 degrees.
    const float yaw = glm::degrees(std::atan2(-ax.z, ax.x));
    // The obstacle takes half sizes, and the axis lengths bring in the scale: a width of 2 under a
    // scale of 3 gives 1 * 3 = 3.
    nav.obstacles.push_back({w(0, 0, 0), Vec3(h.x * glm::length(ax), h.y * glm::length(ay), h.z * glm::length(Vec3(m[2]))), yaw});
    return;
  }
  // A tipped box (an overturned bus): its upright bounds.
  Vec3 lo(1e9f), hi(-1e9f);
  // The three bits of k choose the sign on each axis, so the loop visits all eight corners: k = 5
  // is +x, -y, +z.
  for (int k = 0; k < 8; ++k) {
    const Vec3 p = w(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  nav.obstacles.push_back({(lo + hi) * 0.5f, (hi - lo) * 0.5f, 0.f});
}

// A capsule keeps its radius in size.x and its height in size.y, which is where BuildNode reads
// them. The mesh shape cannot be written in a colliders list; such a collider can come only from a
// generator.
SceneCollider ColliderOf(const json& j, const std::string& where) {
  if (!j.is_object()) rj::fail(where, "a collider is an object");
  SceneCollider c;
  const std::string shape = rj::text(j, "shape", "box", where);
  if (shape == "capsule") {
    c.shape = SceneCollider::Shape::Capsule;
    c.size = Vec3(rj::number(j, "radius", 0.5f, where), rj::number(j, "height", 2.f, where), 0.f);
  } else if (shape == "box") {
    c.size = rj::vec3(j, "size", Vec3(1.f), where);
  } else {
    rj::fail(where + ".shape", "expected \"box\" or \"capsule\"");
  }
  c.center = rj::vec3(j, "center", Vec3(0.f), where);
  c.yaw = rj::number(j, "yaw", 0.f, where);
  c.surface = SurfaceAt(j, "", where);
  c.layer = LayerAt(j, "layer", -1, where);
  c.nav = NavAt(j, ESceneNav::None, where);
  c.trigger = rj::boolean(j, "trigger", false, where);
  return c;
}

void Place(Node& n, const json& j, const std::string& where) {
  n.setLocalPosition(rj::vec3(j, "position", Vec3(0.f), where));
  n.setLocalEulerAngles(rj::vec3(j, "rotation", Vec3(0.f), where));
  n.setLocalScale(rj::vec3(j, "scale", Vec3(1.f), where));
}

}  // namespace

// Integers outside 0..31 and unknown names both give -1, so 31 is accepted and 32 is not. Names
// must match exactly, including case.
int SceneLayerOf(const json& value) {
  if (value.is_number_integer()) {
    const int l = value.get<int>();
    return l >= 0 && l < 32 ? l : -1;
  }
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s == "Default") return 0;
    for (auto& [name, layer] : kLayerNames)
      if (s == name) return static_cast<int>(layer);
  }
  return -1;
}

// The JSON is copied because Build reads the nodes from it later. Errors use _source, since the
// source parameter has already been moved from.
SceneLayout::SceneLayout(const json& j, std::string source) : _json(j), _source(std::move(source)) {
  if (!j.is_object()) rj::fail(_source, "a scene layout is a JSON object");
  _seed = static_cast<uint32_t>(rj::integer(j, "seed", 1, _source));
  _layer = LayerAt(j, "layer", 0, _source);
  if (j.contains("palette")) _palette = engine::Palette::fromJson(j["palette"], _source + ".palette");
  if (j.contains("environment")) {
    std::vector<std::string> errors;
    // The reader takes another JSON type, so the record is passed through as text. It collects its
    // errors in a list, of which the first is reported.
    JsonReader(errors).ReadRecord(RecordJson::parse(j["environment"].dump()), _environment, "environment");
    if (!errors.empty()) rj::fail(_source, errors.front());
  }
  if (j.contains("nav")) {
    const json& n = j["nav"];
    const std::string w = _source + ".nav";
    // Each setting has its present value as the default, so a layout needs to name only those it
    // changes.
    _navSettings.cellSize = rj::number(n, "cellSize", _navSettings.cellSize, w);
    _navSettings.cellHeight = rj::number(n, "cellHeight", _navSettings.cellHeight, w);
    _navSettings.agentRadius = rj::number(n, "agentRadius", _navSettings.agentRadius, w);
    _navSettings.agentMaxClimb = rj::number(n, "agentMaxClimb", _navSettings.agentMaxClimb, w);
  }
  if (j.contains("anchors")) {
    if (!j["anchors"].is_array()) rj::fail(_source + ".anchors", "expected a list of anchors");
    for (size_t i = 0; i < j["anchors"].size(); ++i) {
      const json& a = j["anchors"][i];
      const std::string w = _source + ".anchors[" + std::to_string(i) + "]";
      SceneAnchor an;
      an.name = rj::text(a, "name", "", w);
      an.kind = rj::text(a, "kind", "", w);
      if (an.name.empty()) rj::fail(w + ".name", "an anchor needs a name");
      bool known = false;
      for (const char* k : kAnchorKinds) known = known || an.kind == k;
      if (!known) rj::fail(w + ".kind", "\"" + an.kind + "\" is not an anchor kind");
      // Names must be unique because FindAnchor returns the first match and Build names a node
      // after each anchor. The test runs before the push, or every anchor would find itself.
      if (FindAnchor(an.name)) rj::fail(w + ".name", "\"" + an.name + "\" is named twice");
      an.position = rj::vec3(a, "position", Vec3(0.f), w);
      an.rotation = rj::vec3(a, "rotation", Vec3(0.f), w);
      // Without a door of its own, an exit has its door at the anchor's position.
      an.door = rj::vec3(a, "door", an.position, w);
      if (a.contains("limits")) {
        const json& l = a["limits"];
        an.limits.Up = rj::number(l, "Up", 0.f, w + ".limits");
        an.limits.Down = rj::number(l, "Down", 0.f, w + ".limits");
        an.limits.Left = rj::number(l, "Left", 0.f, w + ".limits");
        an.limits.Right = rj::number(l, "Right", 0.f, w + ".limits");
      }
      _anchors.push_back(std::move(an));
    }
  }
  if (j.contains("nodes") && !j["nodes"].is_array()) rj::fail(_source + ".nodes", "expected a list of nodes");
}

// The result points into _anchors, so it must not be used after the layout is gone.
const SceneAnchor* SceneLayout::FindAnchor(const std::string& name) const {
  for (const SceneAnchor& a : _anchors)
    if (a.name == name) return &a;
  return nullptr;
}

namespace {
// The lock guards both other fields. A null entry records a file that could not be read or parsed.
struct LayoutCache {
  std::mutex lock;
  std::string dir;
  std::map<std::string, std::shared_ptr<const SceneLayout>> entries;
};
LayoutCache& Cache() {
  static LayoutCache c;
  return c;
}
}  // namespace

// The lock is held through the parse, so two threads asking for the same scene cannot both read
// it.
std::shared_ptr<const SceneLayout> SceneLayout::Load(const std::string& resourcePath) {
  LayoutCache& c = Cache();
  std::lock_guard<std::mutex> guard(c.lock);
  const std::string dir = engine::Template::contentDir();
  // The keys do not include the content folder, so after a change of folder the old entries would
  // answer for the wrong files.
  if (dir != c.dir) {
    c.entries.clear();
    c.dir = dir;
  }
  auto it = c.entries.find(resourcePath);
  if (it != c.entries.end()) return it->second;
  const std::string file = dir + "/" + resourcePath + ".json";
  std::shared_ptr<const SceneLayout> layout;
  std::string problem;
  if (auto j = engine::JsonFile::read(file, problem)) {
    try {
      layout = std::make_shared<SceneLayout>(*j, resourcePath + ".json");
    } catch (const std::exception& e) {
      engine::Log::error("Scene", "bad scene layout ", file, ": ", e.what());
    }
  } else {
    engine::Log::error("Scene", "scene layout ", file, ": ", problem);
  }
  // Failures are stored too: later calls return nullptr without reading or logging again, until
  // ClearCache or a change of folder.
  c.entries[resourcePath] = layout;
  return layout;
}

// Layouts already handed out stay valid, as their holders share ownership.
void SceneLayout::ClearCache() {
  std::lock_guard<std::mutex> guard(Cache().lock);
  Cache().entries.clear();
}

// Lives for one Build call. The json pointers refer into the layout's own _json, which Build,
// being const, leaves unchanged.
struct SceneLayout::BuildState {
  std::mt19937 rng;
  engine::NavMeshInput* nav = nullptr;
  std::vector<std::pair<Node*, const json*>> components;
};

void SceneLayout::Build(Node& root, engine::NavMeshInput* nav) const {
  BuildState state;
  state.rng.seed(_seed);
  state.nav = nav;
  {
    // The layout's palette is current while its meshes bake their colours; the templates'
    // cached meshes keep theirs.
    engine::Palette::Scoped palette(_palette);
    if (_json.contains("nodes"))
      for (size_t i = 0; i < _json["nodes"].size(); ++i)
        BuildNode(_json["nodes"][i], root, _source + ".nodes[" + std::to_string(i) + "]", _layer, state);
    // Anchors become named nodes under "Anchors", so game code finds them by path.
    if (!_anchors.empty()) {
      Node* group = root.createChild("Anchors");
      group->setLayer(_layer);
      for (const SceneAnchor& a : _anchors) {
        Node* n = group->createChild(a.name);
        n->setLayer(_layer);
        n->setLocalPosition(a.position);
        n->setLocalEulerAngles(a.rotation);
        if (a.kind == "Exit") {
          Node* door = n->createChild("Door");
          // The door is given in world space but the node needs a local position, hence the
          // inverse matrix: for an unturned, unscaled exit at world (10, 0, 0), a door at (10, 1,
          // 2) becomes (0, 1, 2). The exit's own position and rotation must be set first.
          door->setLocalPosition(Vec3(glm::inverse(n->worldMatrix()) * engine::Vec4(a.door, 1.f)));
        }
      }
    }
  }
  // Template components last, so their node paths resolve against the whole tree.
  engine::TemplateContext ctx(root, _source);
  for (auto& [node, entry] : state.components) {
    const std::string type = entry->value("type", "");
    if (!engine::ComponentRegistry::has(type))
      rj::fail(_source + ": node \"" + node->name() + "\"", "unknown component type \"" + type + "\"");
    if (auto c = engine::ComponentRegistry::create(type, *entry, *node, ctx)) node->addComponent(std::move(c));
  }
  // Runs after the loop, so work deferred by one component can rely on the others having been
  // created.
  ctx.runAfterBuild();
}

// Children inherit the layer unless they name one, but not the surface, which starts empty at each
// node. The node is placed before its colliders and children are made, because AddNav needs final
// world matrices.
void SceneLayout::BuildNode(const json& j, Node& parent, const std::string& where, int parentLayer, BuildState& state) const {
  if (!j.is_object()) rj::fail(where, "a node is an object");
  Node* n = parent.createChild(rj::text(j, "name", "Node", where));
  const int layer = LayerAt(j, "layer", parentLayer, where);
  n->setLayer(layer);
  const std::string surface = SurfaceAt(j, "", where);
  n->setTag(surface);
  Place(*n, j, where);
  if (j.contains("active")) n->setActive(rj::boolean(j, "active", true, where));

  engine::MeshBuilder solid, glow;
  std::vector<SceneCollider> colliders;
  if (j.contains("parts")) engine::MeshLibrary::appendParts(solid, j["parts"], where + ".parts");
  if (j.contains("glowParts")) engine::MeshLibrary::appendParts(glow, j["glowParts"], where + ".glowParts");
  if (j.contains("gen")) {
    const json& gens = j["gen"];
    if (!gens.is_array()) rj::fail(where + ".gen", "expected a list of generator calls");
    for (size_t i = 0; i < gens.size(); ++i) {
      // The context lets the calls of a node add to the same meshes and colliders and draw from
      // one random sequence, so inserting or reordering calls changes what later ones draw.
      SceneGenContext ctx{solid, glow, colliders, state.rng, where + ".gen[" + std::to_string(i) + "]"};
      SceneMeshGen::Run(gens[i], ctx);
    }
    // A node may keep the look of its generators but not their colliders (the hub).
    if (!rj::boolean(j, "collide", true, where)) colliders.clear();
  }
  // Read after the clearing above, so colliders listed here are kept even when "collide" is false.
  if (j.contains("colliders")) {
    if (!j["colliders"].is_array()) rj::fail(where + ".colliders", "expected a list of colliders");
    for (size_t i = 0; i < j["colliders"].size(); ++i)
      colliders.push_back(ColliderOf(j["colliders"][i], where + ".colliders[" + std::to_string(i) + "]"));
  }
  if (!solid.empty()) {
    auto* r = n->addComponent<engine::MeshRenderer>(solid.build());
    r->setEmissive(rj::number(j, "emissive", 0.f, where));
    r->setCastShadows(rj::boolean(j, "castShadows", true, where));
    r->setReceiveShadows(rj::boolean(j, "receiveShadows", true, where));
  }
  if (!glow.empty()) {
    // Lit windows, lamps and signs: their own mesh, glowing, casting no shadow.
    Node* g = n->createChild("Glow");
    g->setLayer(layer);
    auto* r = g->addComponent<engine::MeshRenderer>(glow.build());
    r->setEmissive(rj::number(j, "glow", 0.9f, where));
    r->setCastShadows(false);
  }
  const std::string defaultSurface = surface;
  for (size_t i = 0; i < colliders.size(); ++i) {
    const SceneCollider& c = colliders[i];
    // A child node for each collider gives it a layer, tag, centre and yaw of its own.
    Node* cn = n->createChild("Collider");
    cn->setLayer(c.layer >= 0 ? c.layer : layer);
    cn->setTag(c.surface.empty() ? defaultSurface : c.surface);
    cn->setLocalPosition(c.center);
    cn->setLocalEulerAngles(Vec3(0.f, c.yaw, 0.f));
    engine::Collider* col = nullptr;
    if (c.shape == SceneCollider::Shape::Capsule) {
      auto* cap = cn->addComponent<engine::CapsuleCollider>();
      cap->setRadius(c.size.x);
      cap->setHeight(c.size.y);
      col = cap;
    } else if (c.shape == SceneCollider::Shape::Mesh) {
      col = cn->addComponent<engine::MeshCollider>(c.mesh);
    } else {
      col = cn->addComponent<engine::BoxCollider>(c.size);
    }
    if (c.trigger) col->setTrigger(true);
    // Has to follow the placement of the collider node, since AddNav takes position, yaw and scale
    // from its world matrix.
    if (state.nav) AddNav(*cn, c, *state.nav);
  }
  if (j.contains("components")) {
    const json& list = j["components"];
    if (!list.is_array()) rj::fail(where + ".components", "expected a list of components");
    for (const json& c : list) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        rj::fail(where + ".components", "each component names its \"type\"");
      // Only noted here; Build creates the component once the whole tree exists.
      state.components.emplace_back(n, &c);
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) rj::fail(where + ".children", "expected a list of nodes");
    for (size_t i = 0; i < j["children"].size(); ++i)
      BuildNode(j["children"][i], *n, where + ".children[" + std::to_string(i) + "]", layer, state);
  }
}

std::string SceneLayout::NavCacheFolder() {
  const std::string& base = engine::DataFolder::path();
  if (base.empty()) return "";
  return base + "/NavCache";
}

std::string SceneLayout::ShippedNavCacheFolder() {
  // An override set to an empty string still counts as set, so it is returned instead of the
  // default folder.
  if (_shippedNavOverride) return *_shippedNavOverride;
  return engine::NavMeshBuilder::shippedFolderFor(engine::Template::contentDir());
}

// Gives the builder both the writable cache folder and the shipped one, whereas the baker calls it
// with its output folder alone.
engine::NavBuildResult SceneLayout::BuildNavMesh(const engine::NavMeshInput& input, const engine::NavBuildSettings& settings) {
  return engine::NavMeshBuilder::build(input, settings, NavCacheFolder(), ShippedNavCacheFolder());
}
