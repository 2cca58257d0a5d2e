#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/World.h"

namespace engine {
namespace {
uint64_t g_transformCounter = 1;
}

World& Component::world() const { return *_node->world(); }

void Component::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  ++Node::s_treeStamp;
  if (_node && _node->world()) _node->refreshActivity();
}

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  // Children first (deepest objects go first), then our own components.
  while (!_children.empty()) _children.pop_back();
  destroyComponents();
}

void Node::destroyComponents() {
  ++s_treeStamp;
  for (auto& c : _components) {
    if (c->_live) {
      c->_live = false;
      if (_world) _world->componentDead(c.get());
      c->onDisable();
    }
    if (c->_created && !c->_destroyed) {
      c->_destroyed = true;
      c->onDestroy();
    }
  }
  _components.clear();
}

void Node::setLayerRecursive(int layer) {
  ++s_changeStamp;
  visit([layer](Node& n) { n._layer = layer; });
}

size_t Node::siblingIndex() const {
  if (!_parent) return 0;
  for (size_t i = 0; i < _parent->_children.size(); ++i)
    if (_parent->_children[i].get() == this) return i;
  return 0;
}

Node* Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

Node* Node::addChild(std::unique_ptr<Node> node) {
  Node* raw = node.get();
  assert(raw && raw->_parent == nullptr && "addChild: node already has a parent");
  raw->_parent = this;
  _children.push_back(std::move(node));
  ++s_treeStamp;
  raw->setWorldRecursive(_world);
  raw->markDirty();
  if (_world) raw->refreshActivity();
  return raw;
}

std::unique_ptr<Node> Node::detach() {
  if (!_parent) return nullptr;
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  _parent = nullptr;
  markDirty();
  refreshActivity();
  return self;
}

void Node::setParent(Node* newParent, bool keepWorld) {
  if (newParent == _parent || !_parent || !newParent) {
    assert((_parent || !newParent || newParent == _parent) && "setParent: a root node cannot be re-parented");
    return;
  }
  assert(!newParent->isDescendantOf(this) && "setParent: cycle");
  const Vec3 wp = keepWorld ? position() : Vec3(0.f);
  const Quat wr = keepWorld ? rotation() : Quat(1.f, 0.f, 0.f, 0.f);
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  _parent = newParent;
  newParent->_children.push_back(std::move(self));
  setWorldRecursive(newParent->_world);
  markDirty();
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
  }
  refreshActivity();
}

bool Node::isDescendantOf(const Node* other) const {
  for (const Node* n = this; n; n = n->_parent)
    if (n == other) return true;
  return false;
}

Node* Node::find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& ch : cur->_children)
      if (ch->_name == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::findDeep(std::string_view name) const {
  for (auto& ch : _children) {
    if (ch->_name == name) return ch.get();
    if (Node* n = ch->findDeep(name)) return n;
  }
  return nullptr;
}

void Node::setActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  refreshActivity();
}

void Node::setWorldRecursive(World* w) {
  if (_world == w) return;
  visit([w](Node& n) { n._world = w; });
}

// Recomputes effective activity for this subtree and fires the lifecycle callbacks.
// Callbacks may change the tree: a callback that changes this node's activity has already
// finished the work through its own nested call, and children are re-read by index.
void Node::refreshActivity() {
  ++s_treeStamp;
  const bool isRoot = _world && !_parent && (this == _world->_persistent.get() || this == _world->_scene.get());
  const bool parentActive = _parent ? _parent->_activeInHierarchy : isRoot;
  const bool nowActive = _world != nullptr && _activeSelf && parentActive;
  _activeInHierarchy = nowActive;
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (nowActive && !c->_created) {
      c->_created = true;
      c->onCreate();
      if (_activeInHierarchy != nowActive) return;
    }
    const bool shouldLive = nowActive && c->_enabled && !c->_destroyed;
    if (shouldLive == c->_live) continue;
    c->_live = shouldLive;
    if (shouldLive) {
      _world->componentLive(c);
      c->onEnable();
    } else {
      if (_world) _world->componentDead(c);
      c->onDisable();
    }
    if (_activeInHierarchy != nowActive) return;
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    Node* ch = _children[i].get();
    ch->refreshActivity();
    if (i < _children.size() && _children[i].get() != ch) --i;  // it moved away; the next one took its place
    if (_activeInHierarchy != nowActive) return;
  }
}

Component* Node::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_node = this;
  ++s_treeStamp;
  raw->_wantsUpdate = raw->wantsUpdate();
  raw->_wantsLate = raw->wantsLateUpdate();
  _components.push_back(std::move(c));
  if (_world && _activeInHierarchy) {
    raw->_created = true;
    raw->onCreate();
    if (raw->_enabled && _activeInHierarchy && !raw->_live && !raw->_destroyed) {
      raw->_live = true;
      _world->componentLive(raw);
      raw->onEnable();
    }
  }
  return raw;
}

void Node::removeComponent(Component* c) {
  auto it = std::find_if(_components.begin(), _components.end(), [c](auto& p) { return p.get() == c; });
  if (it == _components.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  _components.erase(it);
  ++s_treeStamp;
  if (owned->_live) {
    owned->_live = false;
    if (_world) _world->componentDead(owned.get());
    owned->onDisable();
  }
  if (owned->_created && !owned->_destroyed) {
    owned->_destroyed = true;
    owned->onDestroy();
  }
}

// --- transform

// A node's world matrix is computed from its parent's, so a clean node always has clean
// ancestors; the other way round, a dirty node has only dirty descendants. Marking can stop at
// a node that is dirty already: everything under it is too.
void Node::markDirty() {
  if (_dirty) return;
  _dirty = true;
  ++s_changeStamp;
  for (auto& ch : _children) ch->markDirty();
}

// The version moves when the world matrix is recomputed after a change, so a reader that
// remembered it sees any change made since, however many came in between.
uint64_t Node::transformVersion() const {
  worldMatrix();
  return _version;
}

// Setting a value the node already has changes nothing, so the subtree is not dirtied (pooled
// objects are put back at the origin every time they are taken).
void Node::setLocalPosition(const Vec3& p) {
  if (p == _localPosition) return;
  _localPosition = p;
  markDirty();
}
void Node::setLocalRotation(const Quat& q) {
  const Quat n = glm::normalize(q);
  if (n == _localRotation) return;
  _localRotation = n;
  markDirty();
}
void Node::setLocalScale(const Vec3& s) {
  if (s == _localScale) return;
  _localScale = s;
  markDirty();
}
Vec3 Node::localEulerAngles() const { return quatToEuler(_localRotation); }
void Node::setLocalEulerAngles(const Vec3& d) { setLocalRotation(eulerToQuat(d)); }

const Mat4& Node::worldMatrix() const {
  if (_dirty) {
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
    Mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vec4(_localPosition, 1.f);
    if (_parent) {
      _worldMatrix = _parent->worldMatrix() * local;
      // The parent is clean now, so its rotation and scale are current.
      _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
      _lossyScale = _parent->_lossyScale * _localScale;
    } else {
      _worldMatrix = local;
      _worldRotation = _localRotation;
      _lossyScale = _localScale;
    }
    _dirty = false;
    _version = ++g_transformCounter;
  }
  return _worldMatrix;
}

Vec3 Node::position() const { return Vec3(worldMatrix()[3]); }

Quat Node::rotation() const {
  worldMatrix();
  return _worldRotation;
}

Vec3 Node::eulerAngles() const { return quatToEuler(rotation()); }

Vec3 Node::lossyScale() const {
  worldMatrix();
  return _lossyScale;
}

void Node::setPosition(const Vec3& p) {
  if (!_parent) {
    setLocalPosition(p);
    return;
  }
  setLocalPosition(Vec3(glm::inverse(_parent->worldMatrix()) * Vec4(p, 1.f)));
}

void Node::setRotation(const Quat& q) {
  if (!_parent) {
    setLocalRotation(q);
    return;
  }
  setLocalRotation(glm::inverse(_parent->rotation()) * q);
}

void Node::setEulerAngles(const Vec3& d) { setRotation(eulerToQuat(d)); }
Vec3 Node::forward() const { return rotation() * kForward; }
Vec3 Node::right() const { return rotation() * kRight; }
Vec3 Node::up() const { return rotation() * kUp; }
Vec3 Node::transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1.f)); }
Vec3 Node::inverseTransformPoint(const Vec3& w) const { return Vec3(glm::inverse(worldMatrix()) * Vec4(w, 1.f)); }
Vec3 Node::transformDirection(const Vec3& local) const { return rotation() * local; }

}  // namespace engine
