// PrefabPool: the instances of one template path. A request takes the oldest free instance
// (first in, first out) or creates a new one, which the loader makes ready a frame or more
// later; either way the instance counts as in use at once. Instances are never destroyed;
// a pool only grows.
//
// Held instances (PrepareHeld) are made and loaded ahead, under a loading cover, but are not
// free: a request that finds no free instance takes a held one in place of a new one, and the
// loader hands it over when it would have finished making the new one. Things that wake when
// their object is ready (a zombie's first walk, the battle's music and its pick of a clip)
// then wake in the same frames, with the same random draws, as with a cold pool, while the
// battle builds nothing.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/app/VectorQueue.h"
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
  // Preparation of held instances: makes and loads instances now until `count` are free or
  // held. Returns how many were made.
  int PrepareHeld(std::string_view key, EPrefabType type, engine::Node* parent, int count);
  // Moves an instance from in use to free; false (and no change) when it was not in use.
  bool Remove(GamePrefabObject* gamePrefab);
  // Drops every mention of an instance whose scene object was destroyed.
  void Forget(GamePrefabObject* gamePrefab);

  // Inspection (tests, diagnostics).
  const std::vector<GamePrefabObject*>& Uses() const { return _uses; }
  size_t UnUseCount() const { return _unUses.size(); }
  GamePrefabObject* UnUseAt(size_t i) const { return _unUses[i]; }
  size_t HeldCount() const { return _held.size(); }
  size_t InstanceCount() const { return _all.size(); }
  // Use requests served since the pool was made (a sound played, an effect shown).
  size_t RequestCount() const { return _requests; }
  int PretreatmentLoadedCount() const { return _pretreatmentLoadedCount; }
  int CurLoadedCount() const { return _curLoadedCount; }

 private:
  GamePrefabObject* PopUnUse();
  // Makes `make` instances now, loaded and parked under `parent`, free or held; returns how
  // many were made (none when the template cannot be read).
  int MakeLoaded(std::string_view key, EPrefabType type, engine::Node* parent, int make, bool held);
  // Room in the lists for every instance in use at once, or free at once.
  void ReserveForAll();
  void PretreatmentLoaded();

  std::string_view _path;
  std::vector<std::unique_ptr<GamePrefabObject>> _all;  // owns every instance record
  std::vector<GamePrefabObject*> _uses;
  // The free queue, with room for every instance, so steady reuse never allocates.
  engine::VectorQueue<GamePrefabObject*> _unUses;
  std::vector<GamePrefabObject*> _held;  // loaded ahead, waiting for a request (PrepareHeld)
  std::function<void()> _pretreatmentLoadCall;
  int _pretreatmentLoadedCount = 0;
  int _curLoadedCount = 0;
  size_t _requests = 0;
};
