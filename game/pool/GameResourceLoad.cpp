#include "game/pool/GameResourceLoad.h"

#include <cassert>

#include "engine/app/ContentError.h"
#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/ResourceLoad.h"

void GameResourceLoad::EnsureWorker() {
  if (_worker) return;
  engine::World* world = engine::World::current();
  assert(world && "GameResourceLoad: templates load inside a running world");
  if (!world) return;
  engine::Node* node = world->persistentRoot().createChild("ResourceLoad");
  _worker = node->addComponent<ResourceLoad>();
}

void GameResourceLoad::RequestLoadPrefab(GamePrefabObject* gamePrefab) {
  EnsureWorker();
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(Obj);
    const Queued q{gamePrefab, engine::Time::frameCount()};
    if (gamePrefab->Info.PrefabType == EPrefabType::Ui)
      _uiQueue.push_back(q);
    else
      _generalQueue.push_back(q);
    start = !_loading;
  }
  if (start) StartBatch();
}

void GameResourceLoad::StartBatch() {
  std::lock_guard<std::mutex> lock(Obj);
  _loading = false;
  _batchDone = false;
  _curBatchLoad.clear();
  auto& queue = !_uiQueue.empty() ? _uiQueue : _generalQueue;
  if (!queue.empty()) {
    _curBatchLoad.push_back(queue.front().gamePrefab);
    _batchFrame = queue.front().frame;
    queue.pop_front();
  }
  if (!_curBatchLoad.empty()) _loading = true;
}

void GameResourceLoad::WorkerUpdate() {
  const int64_t frame = engine::Time::frameCount();
  if (_loading && _batchDone && frame > _doneFrame) StartBatch();
  // Never in the frame of the request itself: the requester sees its callback later.
  if (!_loading || _batchDone || frame <= _batchFrame) return;
  _batchDone = true;
  _doneFrame = frame;
  // Loading may queue more instances (ready callbacks request objects): work on a copy.
  std::vector<GamePrefabObject*> batch;
  batch.swap(_curBatchLoad);
  for (GamePrefabObject* gp : batch) {
    if (gp->IsDead()) continue;
    if (gp->IsLoaded()) {
      // Made ahead by its pool: ready now, in the frame a new instance would have been.
      gp->PrefabEnabled(gp->Info, true);
      continue;
    }
    // A template that exists but cannot be built would leave its requester waiting for ever:
    // Template throws ContentError instead, and the frame loop ends the run with status 3 and
    // the fault's line. A key with no template at all (an asset still to be made) is logged
    // once and the request stays pending; the rest of the game goes on.
    auto tpl = engine::Template::load(std::string(gp->Info.PrefabPath));
    if (!tpl) {
      if (_missingReported.insert(std::string(gp->Info.PrefabPath)).second)
        engine::Log::error("Content", gp->Info.PrefabPath, ".json: no such template (asked for by the pool)");
      continue;
    }
    engine::Log::debug("Pool", "made an instance of ", gp->Info.PrefabPath, " (frame ", frame, ")");
    gp->Loaded(tpl->instantiate());
  }
  batch.clear();
  if (_curBatchLoad.empty()) _curBatchLoad.swap(batch);  // keep the capacity
}

void GameResourceLoad::WorkerGone(ResourceLoad* worker) {
  if (_worker == worker) _worker = nullptr;
}

size_t GameResourceLoad::QueuedCount() {
  std::lock_guard<std::mutex> lock(Obj);
  return _uiQueue.size() + _generalQueue.size();
}

void GameResourceLoad::ResetForTests() {
  std::lock_guard<std::mutex> lock(Obj);
  _uiQueue.clear();
  _generalQueue.clear();
  _curBatchLoad.clear();
  _loading = false;
  _batchDone = false;
  _batchFrame = _doneFrame = 0;
  _worker = nullptr;
  _missingReported.clear();
}
