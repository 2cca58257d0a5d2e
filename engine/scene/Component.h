// Component: behaviour attached to a scene node. The node's world calls the lifecycle
// callbacks: onCreate once (the first time the node is active in the hierarchy), onEnable
// and onDisable on every change of effective activity (node active in hierarchy and the
// component enabled), onStart before the first update, onUpdate and onLateUpdate each frame
// while enabled, onDestroy when removed or its node destroyed, onApplicationQuit at quit.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Node;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node& node() const { return *_node; }
  World& world() const;
  bool enabled() const { return _enabled; }
  // Turns the component on or off; fires onEnable/onDisable when effective activity changes.
  void setEnabled(bool enabled);
  // Enabled and on a node active in the hierarchy (what Unity-style code calls "active and enabled").
  bool isActiveAndEnabled() const { return _live; }
  bool created() const { return _created; }
  // Type name used by templates and diagnostics; overridden by registered component types.
  virtual const char* typeName() const { return "Component"; }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  // True if onUpdate / onLateUpdate do anything; lets the world skip idle components.
  virtual bool wantsUpdate() const { return true; }
  virtual bool wantsLateUpdate() const { return false; }

 private:
  friend class Node;
  friend class World;
  Node* _node = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _live = false;  // onEnable ran and onDisable has not
  bool _destroyed = false;
  // wantsUpdate / wantsLateUpdate, read once when attached (they are fixed per type). A
  // component that does not want updates sits in the update list only until it has started.
  bool _wantsUpdate = true;
  bool _wantsLate = false;
  int32_t _updateSlot = -1;  // index in the world's update list
  int32_t _lateSlot = -1;
  // Where it stood when it last left the lists: a component that comes back before the lists
  // are compacted takes its old place again (pooled objects park and return often).
  int32_t _deadSlot = -1;
  int32_t _deadLateSlot = -1;
  uint32_t _deadGen = 0;
  uint32_t _deadLateGen = 0;
};

}  // namespace engine
