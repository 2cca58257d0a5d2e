// ComponentRegistry: component types by name, so templates (JSON node trees) can name the
// components they carry. Each module registers its types once at start-up.
//
// A factory gets the component's parameters through a TemplateParams reader (typed reads with
// the default next to the field; see TemplateParams.h). Every node of the template exists
// before the first factory runs, so references to other nodes (by path relative to the
// template root) resolve in the factory; references to other components resolve in a
// callback queued with afterBuild (TemplateParams::link), which runs once every component
// exists. A key the factory did not read is a content error.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Node;
class TemplateParams;

class TemplateContext {
 public:
  TemplateContext(Node& root, std::string source) : _root(root), _source(std::move(source)) {}
  Node& root() const { return _root; }
  // The template's name or file (for error messages).
  const std::string& source() const { return _source; }
  // The node at a slash path below the root ("" or "." is the root); nullptr when absent.
  Node* resolve(const std::string& path) const;
  // Work to run after every component of the template has been created.
  void afterBuild(std::function<void()> fn) { _after.push_back(std::move(fn)); }
  void runAfterBuild();

 private:
  Node& _root;
  std::string _source;
  std::vector<std::function<void()>> _after;
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>(TemplateParams& params)>;
  // Registers (or replaces) a type.
  static void add(const std::string& type, Factory factory);
  // Shorthand for a type built by its default constructor that takes no parameters.
  template <typename T> static void addSimple(const std::string& type) {
    add(type, [](TemplateParams&) { return std::make_unique<T>(); });
  }
  static bool has(const std::string& type);
  // Creates a component; nullptr when the type is unknown. Bad or unknown parameters throw
  // ContentError naming the template, the node, the type and the key.
  static std::unique_ptr<Component> create(const std::string& type, const nlohmann::json& params, Node& node, TemplateContext& ctx);
  static std::vector<std::string> types();
};

}  // namespace engine
