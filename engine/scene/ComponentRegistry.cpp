/*
 * Keeps one shared table from type name to factory and builds template components from it, while
 * the context finds nodes by path and holds queued callbacks until runAfterBuild().
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateParams.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registration works even from another file's
// static initialiser.
std::map<std::string, ComponentRegistry::Factory>& factories() {
  static std::map<std::string, ComponentRegistry::Factory> f;
  return f;
}
}  // namespace

Node* TemplateContext::resolve(const std::string& path) const {
  if (path.empty() || path == ".") return &_root;
  return _root.find(path);
}

void TemplateContext::runAfterBuild() {
  for (size_t i = 0; i < _after.size(); ++i) _after[i]();
  _after.clear();
}

void ComponentRegistry::add(const std::string& type, Factory factory) { factories()[type] = std::move(factory); }
bool ComponentRegistry::has(const std::string& type) { return factories().count(type) != 0; }

std::unique_ptr<Component> ComponentRegistry::create(const std::string& type, const nlohmann::json& params, Node& node,
                                                     TemplateContext& ctx) {
  auto it = factories().find(type);
  // An unknown type returns before a reader exists, so its parameters go unchecked.
  if (it == factories().end()) return nullptr;
  TemplateParams reader(params, node, ctx, type);
  auto c = it->second(reader);
  // Must follow the factory, since only then is it known which keys were read.
  reader.finish();
  return c;
}

// The map is ordered, so the names come out sorted.
std::vector<std::string> ComponentRegistry::types() {
  std::vector<std::string> out;
  for (auto& [k, v] : factories()) out.push_back(k);
  return out;
}

}  // namespace engine
