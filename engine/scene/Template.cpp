/*
 * Turns a JSON node tree into a flat list of checked node descriptions, and builds live node trees
 * from that list as often as asked. Parsing appends each node before its children, and
 * instantiate() relies on that order to find a parent already built. Components are made once
 * every node exists, and the links between them run last. Templates loaded by path share one
 * process-wide cache that also remembers missing and bad files, so repeated requests don't go back
 * to the disk.
 */
#include "engine/scene/Template.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/app/ContentError.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/JsonFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

struct Cache {
  // Empty until setContentDir() is called; contentDir() then falls back to the engine's folder or
  // the built-in one.
  std::string dir;
  // Keyed by resource path without ".json". A null value records a file that was looked for and
  // not found.
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> entries;
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> errors;  // files that exist but are bad: (file, problem)
};

Cache& cache() {
  static Cache c;
  return c;
}

[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& problem) {
  throw ContentError(source, where + ": " + problem);
}

// Null gives the fallback, so a field that is absent and one written as null mean the same. With
// allowScalar, 2 becomes (2, 2, 2); without it a lone number is an error.
Vec3 readVec3(const nlohmann::json& j, const std::string& source, const std::string& where, Vec3 fallback, bool allowScalar) {
  if (j.is_null()) return fallback;
  if (allowScalar && j.is_number()) return Vec3(j.get<float>());
  if (!j.is_array() || j.size() != 3) fail(source, where, "expected an array of three numbers");
  for (auto& v : j)
    if (!v.is_number()) fail(source, where, "expected an array of three numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

// Either throws or leaves at least the root in _nodes, so instantiate() can use _nodes[0] without
// a check.
Template::Template(const nlohmann::json& tree, std::string source) : _source(std::move(source)) {
  if (!tree.is_object()) fail(_source, "root", "a template is a JSON object (one node)");
  parseNode(tree, -1, "root");
}

// Appends this node and then its subtree to _nodes. The caller has already made sure that j is an
// object. `where` grows with the depth, so an error reads like
// "root(Crate).children[1](Lid).layer: expected an integer 0..31".
void Template::parseNode(const nlohmann::json& j, int parent, const std::string& where) {
  static const char* const kKnown[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
  // A misspelt field such as "postion" is an error here; otherwise the node would quietly keep its
  // default.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find_if(std::begin(kKnown), std::end(kKnown), [&](const char* k) { return it.key() == k; }) == std::end(kKnown))
      fail(_source, where, "unknown node field \"" + it.key() + "\"");

  NodeDesc d;
  d.parent = parent;
  if (j.contains("name")) {
    if (!j["name"].is_string()) fail(_source, where + ".name", "expected text");
    d.name = j["name"].get<std::string>();
  }
  // Built after the name is read, so later errors carry it; an unnamed node shows up as "(Node)".
  const std::string at = where + "(" + d.name + ")";
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) fail(_source, at + ".tag", "expected text");
    d.tag = j["tag"].get<std::string>();
  }
  if (j.contains("layer")) {
    if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31)
      fail(_source, at + ".layer", "expected an integer 0..31");
    d.layer = j["layer"].get<int>();
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) fail(_source, at + ".active", "expected true or false");
    d.active = j["active"].get<bool>();
  }
  // value() yields null for an absent field, which readVec3 turns into the default given here.
  d.position = readVec3(j.value("position", nlohmann::json()), _source, at + ".position", Vec3(0.f), false);
  d.rotation = eulerToQuat(readVec3(j.value("rotation", nlohmann::json()), _source, at + ".rotation", Vec3(0.f), false));
  d.scale = readVec3(j.value("scale", nlohmann::json()), _source, at + ".scale", Vec3(1.f), true);
  if (j.contains("components")) {
    const auto& cs = j["components"];
    if (!cs.is_array()) fail(_source, at + ".components", "expected an array");
    for (size_t i = 0; i < cs.size(); ++i) {
      const auto& c = cs[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        fail(_source, at + ".components[" + std::to_string(i) + "]", "expected an object with a \"type\" text");
      // The whole entry is copied, "type" included, so the description doesn't depend on the
      // parsed JSON staying alive.
      d.components.push_back({c["type"].get<std::string>(), c});
    }
  }
  // The index is taken before the push and handed to the children. An index stays valid while the
  // recursion grows _nodes, which a pointer or reference to the element would not.
  const int self = static_cast<int>(_nodes.size());
  _nodes.push_back(std::move(d));
  if (j.contains("children")) {
    const auto& ch = j["children"];
    if (!ch.is_array()) fail(_source, at + ".children", "expected an array");
    for (size_t i = 0; i < ch.size(); ++i) {
      if (!ch[i].is_object()) fail(_source, at + ".children[" + std::to_string(i) + "]", "expected a node object");
      parseNode(ch[i], self, at + ".children[" + std::to_string(i) + "]");
    }
  }
}

// The root owns the whole tree and `built` only points into it, so an exception in any phase
// destroys the half-built tree on the way out.
std::unique_ptr<Node> Template::instantiate() const {
  // Phase 1: every node, so paths resolve while components are built.
  std::vector<Node*> built(_nodes.size(), nullptr);
  auto root = std::make_unique<Node>(_nodes[0].name);
  for (size_t i = 0; i < _nodes.size(); ++i) {
    const NodeDesc& d = _nodes[i];
    // Pre-order puts a parent at a lower index than its children, so built[d.parent] is already
    // filled. Creating children in list order also keeps their authored order.
    Node* n = i == 0 ? root.get() : built[d.parent]->createChild(d.name);
    built[i] = n;
    n->setTag(d.tag);
    n->setLayer(d.layer);
    n->setActive(d.active);
    n->setLocalPosition(d.position);
    n->setLocalRotation(d.rotation);
    n->setLocalScale(d.scale);
  }
  // Phase 2: components, then the links between them.
  TemplateContext ctx(*root, _source);
  for (size_t i = 0; i < _nodes.size(); ++i) {
    for (const ComponentDesc& cd : _nodes[i].components) {
      const std::string where = "node \"" + _nodes[i].name + "\": ";
      if (!ComponentRegistry::has(cd.type)) throw ContentError(_source, where + "type: unknown component type \"" + cd.type + "\"");
      try {
        // A factory may return null, in which case the node simply gets no component.
        if (auto c = ComponentRegistry::create(cd.type, cd.params, *built[i], ctx)) built[i]->addComponent(std::move(c));
      } catch (const ContentError&) {
        // Already names its file and place, so it passes through without a second prefix.
        throw;
      } catch (const std::exception& e) {
        // A factory's own reader (a mesh description, a table) threw: keep its text, add the place.
        throw ContentError(_source, where + cd.type + ": " + e.what());
      }
    }
  }
  try {
    // Runs after the last component is added, so a link may point at a component that comes later
    // in the tree.
    ctx.runAfterBuild();
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& e) {
    // No single node is known at this point, so only the file is added.
    throw ContentError(_source, e.what());
  }
  return root;
}

// The pointer leads into this template and is valid only as long as the template lives.
const nlohmann::json* Template::componentParams(std::string_view type) const {
  for (const NodeDesc& n : _nodes)
    for (const ComponentDesc& c : n.components)
      if (c.type == type) return &c.params;
  return nullptr;
}

void Template::setContentDir(std::string dir) {
  Cache& c = cache();
  // Naming the current folder again keeps what is already loaded.
  if (c.dir == dir) return;
  c.dir = std::move(dir);
  c.entries.clear();
}

// The explicitly set folder wins, then the running engine's, then the one compiled in for use
// without an engine.
std::string Template::contentDir() {
  Cache& c = cache();
  if (!c.dir.empty()) return c.dir;
  if (Engine* e = Engine::instance()) return e->contentDir();
  return HIGHGROUND_CONTENT_DIR;
}

// Templates that callers still hold stay alive through their shared_ptr; the next load() of the
// same path reads the file again.
void Template::clearCache() {
  cache().entries.clear();
  cache().errors.clear();
}

std::shared_ptr<const Template> Template::load(const std::string& resourcePath) {
  Cache& c = cache();
  // A bad file is remembered as its file and problem texts, from which a fresh ContentError is
  // made on each request.
  if (auto bad = c.errors.find(resourcePath); bad != c.errors.end()) throw ContentError(bad->second.first, bad->second.second);
  auto it = c.entries.find(resourcePath);
  if (it != c.entries.end()) return it->second;
  std::shared_ptr<const Template> result;
  const std::string name = resourcePath + ".json";
  const std::string file = contentDir() + "/" + name;
  if (AtomicFile::exists(file)) {
    // Regular files only (a FIFO would block the read) and the nesting limit (the tree is
    // walked recursively).
    std::string problem;
    auto j = JsonFile::read(file, problem);
    if (!j) {
      c.errors.emplace(resourcePath, std::make_pair(name, problem));
      throw ContentError(name, problem);
    }
    try {
      result = std::make_shared<const Template>(*j, name);
    } catch (const ContentError& e) {
      // Stored before rethrowing, so the next request fails the same way without parsing again.
      c.errors.emplace(resourcePath, std::make_pair(e.file(), e.problem()));
      throw;
    }
  } else {
    Log::warn("Template", "no template ", resourcePath, " (", file, " does not exist)");
  }
  // A missing file is stored as null too. It is warned about once, and a file created later is not
  // noticed until the entry is cleared.
  c.entries.emplace(resourcePath, result);
  return result;
}

std::shared_ptr<const Template> Template::require(const std::string& resourcePath) {
  if (auto tpl = load(resourcePath)) return tpl;  // a bad file has thrown already
  throw ContentError(resourcePath + ".json", "the template does not exist (" + contentDir() + "/" + resourcePath + ".json)");
}

}  // namespace engine
