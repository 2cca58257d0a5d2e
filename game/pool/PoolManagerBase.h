// PoolManagerBase: the pools of every template, keyed by template path, for the whole run.
// Front-ends (PoolItemMsg, PoolLogicMsg, PoolFxMsg, PoolAudioMsg, the UI manager) call
// Spawn and PretreatmentPrefab; a pooled object goes back through PrefabObject::PrefabDestroy,
// whose return callback for use requests is Remove.
//
// Parking nodes: each front-end registers the inactive "UnUse" node of its kinds when it is
// created (SetParkingNode); returned objects wait there, neither shown nor simulated.
// Screens: the UI manager installs the operation that closes a screen (SetScreenRemover), used
// when a returned owner takes its screen children with it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include "engine/app/StaticReset.h"

#include "game/pool/PrefabInfo.h"
#include "game/pool/PrefabPool.h"

class PoolManagerBase {
 public:
  // A use request for a template key: builds the PrefabInfo (path of (key, type), Use, return
  // callback Remove) and passes it to RequestPrefab. Returns the record serving the request
  // (screens keep it); the object itself is ready only when `call` runs, a frame or more later
  // on a first request.
  static GamePrefabObject* Spawn(std::string_view key, EPrefabType type, engine::Node* parent = nullptr,
                                 GamePrefabObject* logicParent = nullptr, PrefabCreateDataPtr createData = nullptr,
                                 PrefabCall call = nullptr);
  // A preload request (see PrefabPool::PretreatmentPrefab).
  static void PretreatmentPrefab(EPretreatmentType kind, std::string_view key, EPrefabType type, engine::Node* parent, int count,
                                 std::function<void()> loadedCall = nullptr, GamePrefabObject* logicParent = nullptr,
                                 PrefabCreateDataPtr createData = nullptr);
  // Preparation under a loading cover (see PrefabPool::PrepareNow); returns how many were made.
  static int PrepareNow(std::string_view key, EPrefabType type, int count);
  // The same for objects whose readiness the play waits on: made now but handed out at the
  // loader's pace (see PrefabPool::PrepareHeld).
  static int PrepareHeld(std::string_view key, EPrefabType type, int count);
  // "Prefabs/<type name>/<key>", cached per key: the first request of a key fixes its path.
  static std::string_view GetPrefabPath(std::string_view key, EPrefabType type);
  // Finds or creates the pool of info.PrefabPath and asks it for an instance.
  static GamePrefabObject* RequestPrefab(const PrefabInfo& info);
  // Gives an object's record back to the pool of its path (a no-op when not in use there).
  static void Remove(PrefabObject* obj);

  // The pool of a path, or nullptr.
  static PrefabPool* GetPool(std::string_view path);
  // The pool of a path, created when missing.
  static PrefabPool* PoolOf(std::string_view path);
  // A stable copy of a text for the whole run (template keys and paths).
  static std::string_view Intern(std::string_view text);

  // Parking nodes per kind (front-ends register theirs; nullptr unregisters).
  static void SetParkingNode(EPrefabType type, engine::Node* node);
  // Unregisters node if it is the one registered for the kind.
  static void UnsetParkingNode(EPrefabType type, engine::Node* node);
  // The registered parking node; when none is registered, an inactive fallback under the
  // persistent root (logged once: the front-end is missing from the persistent scene).
  static engine::Node* ParkingNode(EPrefabType type);
  // The parking node a front-end registered for the kind, or the fallback already made;
  // nullptr when there is neither (nothing is made or logged).
  static engine::Node* ExistingParkingNode(EPrefabType type);

  // How a screen child is closed when its owner is returned (default: PrefabDestroy).
  static void SetScreenRemover(std::function<void(PrefabObject*)> remover);
  static void RemoveScreen(PrefabObject* screen);

  // Called when a pooled scene object is destroyed with its scene.
  static void Forget(GamePrefabObject* gamePrefab);

  // Tests only: forget every pool, path and parking node (destroy the world first).
  static void ResetForTests();
  HG_STATIC_RESET(PoolManagerBase, ResetForTests);

 private:
  struct State;
  static State& state();
};
