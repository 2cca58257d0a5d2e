#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {
World* g_current = nullptr;
}

World* World::current() { return g_current; }

World::World() {
  g_current = this;
  // Room for a crowded battle's live components: objects coming alive in play (pooled
  // effects, sounds, rounds) find a free place instead of growing the lists.
  _updates.reserve(4096);
  _lateUpdates.reserve(1024);
  _persistent = std::make_unique<Node>("Persistent");
  _scene = std::make_unique<Node>("Scene");
  _persistent->setWorldRecursive(this);
  _scene->setWorldRecursive(this);
  _persistent->refreshActivity();
  _scene->refreshActivity();
}

World::~World() {
  dropTree(_scene);
  dropTree(_persistent);
  if (g_current == this) g_current = nullptr;
}

void World::componentLive(Component* c) {
  ++_liveCount;
  if (c->_started && !c->_wantsUpdate) {
    // Started and never updated: only the late list (if any) needs it.
  } else if (c->_deadGen == _updatesGen && c->_deadSlot >= 0 && _updates[c->_deadSlot] == nullptr) {
    c->_updateSlot = c->_deadSlot;
    _updates[c->_deadSlot] = c;
  } else {
    c->_updateSlot = static_cast<int32_t>(_updates.size());
    _updates.push_back(c);
  }
  if (c->_wantsLate) {
    if (c->_deadLateGen == _lateGen && c->_deadLateSlot >= 0 && _lateUpdates[c->_deadLateSlot] == nullptr) {
      c->_lateSlot = c->_deadLateSlot;
      _lateUpdates[c->_deadLateSlot] = c;
    } else {
      c->_lateSlot = static_cast<int32_t>(_lateUpdates.size());
      _lateUpdates.push_back(c);
    }
  }
}

void World::componentDead(Component* c) {
  --_liveCount;
  if (c->_updateSlot >= 0) {
    _updates[c->_updateSlot] = nullptr;
    _updatesHoles = true;
    c->_deadSlot = c->_updateSlot;
    c->_deadGen = _updatesGen;
    c->_updateSlot = -1;
  }
  if (c->_lateSlot >= 0) {
    _lateUpdates[c->_lateSlot] = nullptr;
    _lateHoles = true;
    c->_deadLateSlot = c->_lateSlot;
    c->_deadLateGen = _lateGen;
    c->_lateSlot = -1;
  }
}

void World::compact(std::vector<Component*>& list, bool late) {
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    Component* c = list[r];
    if (!c) continue;
    if (late)
      c->_lateSlot = static_cast<int32_t>(w);
    else
      c->_updateSlot = static_cast<int32_t>(w);
    list[w++] = c;
  }
  list.resize(w);
}

void World::update() {
  // Components that come alive during the walk get their first update next frame.
  const size_t n = _updates.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = _updates[i];
    if (!c) continue;
    if (!c->_started) {
      c->_started = true;
      c->onStart();
      if (!c->_live) continue;
      if (!c->_wantsUpdate) {
        // Started: nothing more to do here for it, so it leaves the list.
        if (c->_updateSlot >= 0) {
          _updates[c->_updateSlot] = nullptr;
          _updatesHoles = true;
          c->_updateSlot = -1;
          c->_deadSlot = -1;
        }
        continue;
      }
    }
    if (c->_wantsUpdate) c->onUpdate();
  }
  if (_updatesHoles) {
    compact(_updates, false);
    _updatesHoles = false;
    ++_updatesGen;
  }
}

void World::lateUpdate() {
  const size_t n = _lateUpdates.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = _lateUpdates[i];
    if (c && c->_started) c->onLateUpdate();
  }
  if (_lateHoles) {
    compact(_lateUpdates, true);
    _lateHoles = false;
    ++_lateGen;
  }
}

void World::destroyLater(Node* node) {
  if (node && std::find(_toDestroy.begin(), _toDestroy.end(), node) == _toDestroy.end()) _toDestroy.push_back(node);
}

void World::loadScene(std::string name, std::function<std::unique_ptr<Node>()> build, std::function<void()> onLoaded) {
  _pendingScene = std::make_unique<PendingScene>(PendingScene{std::move(name), std::move(build), std::move(onLoaded)});
}

void World::dropTree(std::unique_ptr<Node>& root) {
  // Every component of the tree hears onDisable while the whole tree still stands, so one that
  // tidies up another object on its way out (a light it lit, a camera it tinted) finds it there.
  // Deleting then goes children first.
  if (root) root->setActive(false);
  root.reset();
}

void World::endFrame() {
  while (!_toDestroy.empty()) {
    Node* n = _toDestroy.back();
    _toDestroy.pop_back();
    // Drop destroys of nodes inside this one: they go with it.
    _toDestroy.erase(std::remove_if(_toDestroy.begin(), _toDestroy.end(), [n](Node* o) { return o->isDescendantOf(n); }), _toDestroy.end());
    if (n == _persistent.get() || n == _scene.get()) continue;
    if (n->parent()) n->detach().reset();
  }
  if (_pendingScene) {
    auto pending = std::move(_pendingScene);
    std::unique_ptr<Node> fresh = pending->build ? pending->build() : nullptr;
    if (!fresh) fresh = std::make_unique<Node>(pending->name);
    dropTree(_scene);
    _scene = std::move(fresh);
    _sceneName = pending->name;
    _scene->setWorldRecursive(this);
    _scene->refreshActivity();
    if (pending->onLoaded) pending->onLoaded();
  }
}

void World::applicationQuit() {
  // Every live component hears it, persistent content first.
  std::vector<Component*> all;
  _persistent->visit([&](Node& n) {
    for (auto& c : n.components())
      if (c->_created) all.push_back(c.get());
  });
  _scene->visit([&](Node& n) {
    for (auto& c : n.components())
      if (c->_created) all.push_back(c.get());
  });
  for (Component* c : all) c->onApplicationQuit();
}

}  // namespace engine
