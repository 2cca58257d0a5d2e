// PrefabPool: the instances of one template path. A request takes the oldest free instance
// (first in, first out) or creates a new one, which the loader makes ready a frame or more
// later; either way the instance counts as in use at once. Instances are never destroyed;
// a pool only grows.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/pool/PrefabInfo.h"

class GamePrefabObject;

class PrefabPool {
 public:
  explicit PrefabPool(std::string_view path);
  PrefabPool(const PrefabPool&) = delete;
  PrefabPool& operator=(const PrefabPool&) = delete;
  ~PrefabPool();

  std::string_view Path() const { return _path; }

  // A use request: reuse the first free instance or create one. Returns the record serving it.
  GamePrefabObject* RequestPrefab(const PrefabInfo& info);
  // A preload request: creates instances that are free at once and ready when loaded;
  // loadedCall runs when the last of them has loaded (at once when none is needed).
  void PretreatmentPrefab(EPretreatmentType kind, std::string_view key, EPrefabType type, engine::Node* parent, int count,
                          std::function<void()> loadedCall, GamePrefabObject* logicParent, PrefabCreateDataPtr createData);
  // Preparation under a loading cover: makes free instances until `count` are free, each
  // loaded now rather than one per frame by the loader. Returns how many were made.
  int PrepareNow(std::string_view key, EPrefabType type, engine::Node* parent, int count);
  // Moves an instance from in use to free; false (and no change) when it was not in use.
  bool Remove(GamePrefabObject* gamePrefab);
  // Drops every mention of an instance whose scene object was destroyed.
  void Forget(GamePrefabObject* gamePrefab);

  // Inspection (tests, diagnostics).
  const std::vector<GamePrefabObject*>& Uses() const { return _uses; }
  size_t UnUseCount() const { return _unUses.size() - _unUseHead; }
  GamePrefabObject* UnUseAt(size_t i) const { return _unUses[_unUseHead + i]; }
  size_t InstanceCount() const { return _all.size(); }
  // Use requests served since the pool was made (a sound played, an effect shown).
  size_t RequestCount() const { return _requests; }
  int PretreatmentLoadedCount() const { return _pretreatmentLoadedCount; }
  int CurLoadedCount() const { return _curLoadedCount; }

 private:
  void PushUnUse(GamePrefabObject* gp);
  GamePrefabObject* PopUnUse();
  void PretreatmentLoaded();

  std::string_view _path;
  std::vector<std::unique_ptr<GamePrefabObject>> _all;  // owns every instance record
  std::vector<GamePrefabObject*> _uses;
  // The free queue: a vector read from _unUseHead, compacted in place, so steady reuse
  // never allocates.
  std::vector<GamePrefabObject*> _unUses;
  size_t _unUseHead = 0;
  std::function<void()> _pretreatmentLoadCall;
  int _pretreatmentLoadedCount = 0;
  int _curLoadedCount = 0;
  size_t _requests = 0;
};
