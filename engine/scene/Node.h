// Node: one object of the scene tree. A node has a name, tag and layer (0..31), an active
// flag, a local transform (position, rotation, scale) relative to its parent, ordered
// children that it owns, and components. Activity is inherited: a node is active in the
// hierarchy when it and every ancestor are active; changing that (by setActive or by
// re-parenting) fires component enable/disable down the subtree.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/app/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class Node {
 public:
  explicit Node(std::string name = "Node");
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  // --- identity
  const std::string& name() const { return _name; }
  void setName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void setTag(std::string tag) { _tag = std::move(tag); }
  int layer() const { return _layer; }
  void setLayer(int layer) {
    if (layer != _layer) ++s_changeStamp;
    _layer = layer;
  }
  // Sets the layer on this node and every descendant.
  void setLayerRecursive(int layer);
  World* world() const { return _world; }

  // --- hierarchy
  Node* parent() const { return _parent; }
  const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
  // Room for n children, for a node that takes objects in play (a hit zone's blood effect).
  void reserveChildren(size_t n) { _children.reserve(n); }
  size_t childCount() const { return _children.size(); }
  Node* child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
  size_t siblingIndex() const;
  // Creates a new child at the end of the children.
  Node* createChild(std::string name);
  // Adopts a node (taking ownership) at the end of the children.
  Node* addChild(std::unique_ptr<Node> node);
  // Moves this node under newParent (keeping local placement, or world pose when keepWorld).
  void setParent(Node* newParent, bool keepWorld = false);
  // Detaches from the parent and hands back ownership (the node becomes a root).
  std::unique_ptr<Node> detach();
  // Direct child by name, or a slash path ("Pools/Root"); nullptr when absent.
  Node* find(std::string_view path) const;
  // First descendant (depth-first, own node excluded) with the name; inactive included.
  Node* findDeep(std::string_view name) const;
  // Calls fn on this node and every descendant, depth-first pre-order, inactive included.
  template <typename Fn> void visit(Fn&& fn) {
    fn(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->visit(fn);
  }
  bool isDescendantOf(const Node* other) const;

  // --- activity
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void setActive(bool active);

  // --- transform (local)
  const Vec3& localPosition() const { return _localPosition; }
  const Quat& localRotation() const { return _localRotation; }
  const Vec3& localScale() const { return _localScale; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  // --- transform (world)
  const Mat4& worldMatrix() const;
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& degrees);
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const;
  // Counts transform changes of this node or an ancestor; colliders use it to resync.
  uint64_t transformVersion() const;
  // Moves whenever any node anywhere is moved, turned, scaled or changes layer: a module that
  // follows many nodes can skip its whole pass while it stands still.
  static uint64_t changeStamp() { return s_changeStamp; }
  // Moves whenever nodes are added, removed, re-parented or turned on or off, or components
  // are added, removed, enabled or disabled anywhere: what a cached walk of the tree checks.
  static uint64_t treeStamp() { return s_treeStamp; }

  // --- components
  template <typename T, typename... Args> T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
  template <typename T> T* getComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T> T* getComponentInChildren(bool includeInactive = true) const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : _children) {
      if (!includeInactive && !ch->activeInHierarchy()) continue;
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T> void getComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : _children) ch->getComponentsInChildren<T>(out);
  }
  template <typename T> T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Removes (and destroys) one component.
  void removeComponent(Component* c);

 private:
  friend class World;
  friend class Component;
  Component* attach(std::unique_ptr<Component> c);
  void setWorldRecursive(World* w);
  void refreshActivity();
  void markDirty();
  void destroyComponents();

  static inline uint64_t s_changeStamp = 1;
  static inline uint64_t s_treeStamp = 1;

  // What the activity and transform walks read comes first, in the node's first cache lines.
  Node* _parent = nullptr;
  World* _world = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable uint64_t _version = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  // roots become active once placed in a world
  mutable bool _dirty = true;
  int _layer = 0;

  Vec3 _localPosition{0.f};
  Quat _localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 _localScale{1.f};
  mutable Mat4 _worldMatrix{1.f};
  // Kept with the world matrix, so reading them walks no parents once the node is clean.
  mutable Quat _worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 _lossyScale{1.f};
  std::string _name;
  std::string _tag;
};

}  // namespace engine
