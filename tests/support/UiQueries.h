// What a running game shows, as tests ask for it: the first live screen or cell of a type under
// a node, how visible a node is, and how many times a pooled template has been taken from its pool.
#pragma once
#include <cstddef>

#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabPool.h"

template <typename T> T* FindActive(engine::Node& n) {
  if (auto* c = n.getComponent<T>(); c && c->IsActive && n.activeInHierarchy()) return c;
  for (auto& ch : n.children())
    if (T* p = FindActive<T>(*ch)) return p;
  return nullptr;
}

// Uses of the template at path since the game started (0 when it was never pooled).
inline size_t PoolRequests(const char* path) {
  PrefabPool* pool = PoolManagerBase::GetPool(path);
  return pool ? pool->Uses().size() : 0;
}

// How visible a node is on screen: 0 when it or a parent is switched off, else the product of
// the fade groups above it (as the UI draws it).
inline float ShownAlpha(const engine::Node& n) {
  if (!n.activeInHierarchy()) return 0.f;
  float a = 1.f;
  for (const engine::Node* p = &n; p; p = p->parent())
    if (auto* g = p->getComponent<engine::FadeGroup>(); g && g->enabled()) {
      a *= g->alpha();
      if (g->ignoreParentGroups()) break;
    }
  return a;
}
