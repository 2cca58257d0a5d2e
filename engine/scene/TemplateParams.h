// TemplateParams: the one reader of a template component's parameters (the JSON object of a
// component entry). Every component factory of the engine and the game reads its fields
// through it, each with its default written once, next to the field:
//
//   ComponentRegistry::add("NavAgent", [](TemplateParams& p) {
//     auto a = std::make_unique<NavAgent>();
//     a->speed = p.number("speed", 3.5f);
//     a->autoBraking = p.flag("autoBraking", true);
//     p.link(a->target, "target");          // a component on another node of the template
//     return a;
//   });
//
// A bad value throws ContentError (engine/app) with one line naming the file, the node, the
// component type, the key and what was expected:
//   content error: Prefabs/Item/pkRefugeScene.json: node "Scene": RefugesMsg.moveTime: expected a number, got "fast"
// A key the factory never read is reported the same way once the factory returns (a typo must
// not pass silently); "type" is always known.
#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/ContentError.h"
#include "engine/app/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

class TemplateParams {
 public:
  // `params` is the component entry (or a nested object of it, then `prefix` is its key path).
  TemplateParams(const nlohmann::json& params, Node& node, TemplateContext& ctx, std::string type, std::string prefix = "");

  Node& node() const { return _node; }
  TemplateContext& context() const { return _ctx; }
  const std::string& type() const { return _type; }
  // The whole entry, for readers that take JSON (mesh descriptions, palettes); pair with
  // raw() or acceptAll() so the keys count as read.
  const nlohmann::json& json() const { return _params; }

  bool has(const char* key) const;
  float number(const char* key, float def);
  // A number that must lie in [min, max].
  float number(const char* key, float def, float min, float max);
  int integer(const char* key, int def);
  int integer(const char* key, int def, int min, int max);
  bool flag(const char* key, bool def);
  std::string text(const char* key, const std::string& def);
  // A list of texts ([] when absent).
  std::vector<std::string> texts(const char* key);
  // [x, y] / [x, y, z]; a single number fills every component.
  Vec2 vec2(const char* key, Vec2 def);
  Vec3 vec3(const char* key, Vec3 def);
  // [x, y, z, w]; with `allowThree`, [x, y, z] gives w = 1 (colours).
  Vec4 vec4(const char* key, Vec4 def, bool allowThree = false);
  // One of `names`; the value is the name's index converted to E.
  template <typename E, size_t N> E choice(const char* key, E def, const char* const (&names)[N]) {
    return static_cast<E>(choiceIndex(key, static_cast<int>(def), names, N));
  }
  // A node path relative to the template root; nullptr when absent; an error when no node is there.
  Node* path(const char* key);
  // Links `field` to the T on the node at the path in `key`, once every component of the
  // template exists; an error when that node has no T. Left unchanged when the key is absent.
  template <typename T> void link(T*& field, const char* key) {
    Node* n = path(key);
    if (!n) return;
    T** slot = &field;
    const std::string file = _ctx.source(), place = this->place(key);
    _ctx.afterBuild([slot, n, file, place] {
      *slot = n->getComponent<T>();
      if (!*slot) throw ContentError(file, place + ": the node at that path has no such component");
    });
  }
  // A list of node paths ([] when absent); an error for any path with no node.
  std::vector<Node*> paths(const char* key);
  // Links `field` to the T on each node of the path list in `key` (in list order), once every
  // component exists; an error when one of them has no T. With T = Node, the nodes themselves.
  template <typename T> void linkList(std::vector<T*>& field, const char* key) {
    std::vector<Node*> nodes = paths(key);
    if (!has(key)) return;
    std::vector<T*>* slot = &field;
    const std::string file = _ctx.source(), place = this->place(key);
    _ctx.afterBuild([slot, nodes, file, place] {
      slot->clear();
      for (Node* n : nodes) {
        if constexpr (std::is_same_v<T, Node>) {
          slot->push_back(n);
        } else {
          T* c = n->getComponent<T>();
          if (!c) throw ContentError(file, place + ": the node \"" + n->name() + "\" has no such component");
          slot->push_back(c);
        }
      }
    });
  }
  // Hands the key's raw value to another JSON reader (a mesh description, a palette) as
  // read(value, place) and returns its result; what that reader throws becomes a ContentError
  // of this template. `def` when the key is absent.
  template <typename T, typename F> T readWith(const char* key, T def, F read) {
    const nlohmann::json* v = raw(key);
    if (!v) return def;
    try {
      return read(*v, place(key));
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      throw ContentError(_ctx.source(), e.what());
    }
  }
  // The raw value of a key (nullptr when absent); the key counts as read.
  const nlohmann::json* raw(const char* key);
  // A nested object's reader ("rooms.Lobby"); nullptr-like empty object when absent.
  // Call finish() on it as on any reader.
  TemplateParams object(const char* key);
  // Readers of a list of objects ("bursts[0]", ...); empty when absent.
  std::vector<TemplateParams> objects(const char* key);

  // "node \"N\": Type.key" (the place in the file) and "file: node \"N\": Type.key", for
  // messages of the caller's own checks.
  std::string place(const std::string& key) const;
  std::string where(const std::string& key) const { return _ctx.source() + ": " + place(key); }
  // Throws ContentError(file, "<place(key)>: <problem>").
  [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
  // Marks every key as read (for factories that hand the entry to another reader).
  void acceptAll() { _acceptAll = true; }
  // Throws ContentError naming the first key nothing read.
  void finish() const;

 private:
  const nlohmann::json* find(const char* key);
  int choiceIndex(const char* key, int def, const char* const* names, size_t count);
  [[noreturn]] void expected(const std::string& key, const std::string& what, const nlohmann::json& got) const;

  const nlohmann::json& _params;
  Node& _node;
  TemplateContext& _ctx;
  std::string _type;
  std::string _prefix;
  std::vector<std::string> _read;
  bool _acceptAll = false;
};

}  // namespace engine
