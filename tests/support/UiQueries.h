// What a running game shows, as tests ask for it: the first live screen or cell of a type under
// a node, and how many times a pooled template has been taken from its pool.
#pragma once
#include <cstddef>

#include "engine/scene/Node.h"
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
