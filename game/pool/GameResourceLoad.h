// GameResourceLoad: the template loader. Instances waiting for their template queue here;
// the worker (ResourceLoad, a component on the persistent object "ResourceLoad", created on
// first use) loads one instance per frame, screens always before anything else:
//   - a request queues the instance (screens in their own queue) and starts a batch when
//     none is running; the batch is loaded by the worker in a later frame, never inside the
//     request;
//   - after a load the worker waits one frame, then starts the next batch (front of the
//     screen queue, else front of the general queue) and loads it in that frame.
// A template that does not exist is skipped: its instance never becomes ready.
// An instance made ahead and held by its pool (PrefabPool::PrepareHeld) queues like a new one
// and is handed over in its turn, with nothing to load.
#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include "engine/app/StaticReset.h"
#include "engine/app/VectorQueue.h"

class GamePrefabObject;
class ResourceLoad;

class GameResourceLoad {
 public:
  // Queues one instance for loading.
  static void RequestLoadPrefab(GamePrefabObject* gamePrefab);

  // The worker's step, once per frame (ResourceLoad::onUpdate).
  static void WorkerUpdate();
  static void WorkerGone(ResourceLoad* worker);

  // Inspection.
  static bool Loading() { return _loading; }
  static size_t QueuedCount();
  static const std::vector<GamePrefabObject*>& CurBatchLoad() { return _curBatchLoad; }

  // Tests only: empty the queues and forget the worker.
  static void ResetForTests();
  HG_STATIC_RESET(GameResourceLoad, ResetForTests);

 private:
  static void StartBatch();
  static void EnsureWorker();

  struct Queued {
    GamePrefabObject* gamePrefab;
    int64_t frame;  // the frame it was queued in: it loads in a later one
  };
  static inline engine::VectorQueue<Queued> _uiQueue;       // screens waiting to load
  static inline engine::VectorQueue<Queued> _generalQueue;  // everything else
  static inline std::vector<GamePrefabObject*> _curBatchLoad;
  static inline bool _loading = false;
  static inline bool _batchDone = false;  // the current batch was loaded; waiting a frame
  static inline int64_t _batchFrame = 0;  // when the batch's instance was queued
  static inline int64_t _doneFrame = 0;   // the frame the batch was loaded in
  static inline std::mutex Obj;           // guards the queues
  static inline ResourceLoad* _worker = nullptr;
  static inline std::set<std::string> _missingReported;  // keys with no template, logged once
};
