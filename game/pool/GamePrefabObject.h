// GamePrefabObject: the pool's record of one instance, shared by the pool and the object.
// It holds the request it currently serves (replaced on every reuse), the instantiated scene
// object and its PrefabObject once the template has loaded, and its children in the logical
// tree (objects returned together with it).
//
// Constructing one queues its template for loading (one instance per frame, GameResourceLoad);
// the loader calls Loaded with the new node tree. A record made with ELoad::Now is not queued:
// its maker loads it at once (preparation under a loading cover, PrefabPool::PrepareNow).
#pragma once
#include <memory>
#include <vector>

#include "game/pool/PrefabInfo.h"

namespace engine {
class Node;
}
class PrefabObject;
class PrefabPool;

class GamePrefabObject {
 public:
  enum class ELoad { Queued, Now };
  // pool: the pool that owns this record (PrefabPool passes itself).
  explicit GamePrefabObject(const PrefabInfo& info, PrefabPool* pool = nullptr, ELoad load = ELoad::Queued);
  GamePrefabObject(const GamePrefabObject&) = delete;
  GamePrefabObject& operator=(const GamePrefabObject&) = delete;
  ~GamePrefabObject();

  PrefabInfo Info;                         // the request being served
  engine::Node* PrefabInstance = nullptr;  // none until loaded
  PrefabObject* PrefabBase = nullptr;      // none until loaded (or when the load failed)

  // True once the instance exists with its PrefabObject.
  bool IsLoaded() const { return PrefabBase != nullptr; }
  // Called by the loader with the new detached node tree of the template.
  void Loaded(std::unique_ptr<engine::Node> instance);
  // Takes a request and prepares the object for it (now if loaded, else when the load completes).
  void PrefabEnabled(const PrefabInfo& info, bool reUse);

  // The logical tree.
  void AddChild(GamePrefabObject* child);
  // Room for n logical children (the objects it owns in play: a gun's rounds, a character's
  // panel and tag), made before they come.
  void ReserveChildren(size_t n) {
    if (_childAll.capacity() < n) _childAll.reserve(n);
  }
  void RemoveChild(GamePrefabObject* child);
  // Leaves the logic parent, then returns every child, first to last.
  void CheckRemoveChildPrefab();
  const std::vector<GamePrefabObject*>& ChildAll() const { return _childAll; }

  // The detached tree of a loaded instance that has not been placed yet (PrefabInit takes it).
  std::unique_ptr<engine::Node> TakeDetachedRoot();
  // The scene object was destroyed (its scene went away): the record stops serving.
  void InstanceDestroyed();
  bool IsDead() const { return _dead; }
  PrefabPool* Pool() const { return _pool; }

 private:
  bool OwnerReturnedWhileLoading() const;

  std::vector<GamePrefabObject*> _childAll;
  std::unique_ptr<engine::Node> _detached;
  bool _dead = false;
  PrefabPool* _pool = nullptr;
};
