/*
 * Keeps the records of one template path: _all owns them, while _uses, _unUses and _held hold
 * plain pointers that show their state. A request takes a free record first, then a held one, and
 * makes a new one only when both lists are empty. Remove moves a record from use back to the free
 * list. Preloading and preparation fill the lists ahead of demand.
 */
#include "game/pool/PrefabPool.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/GameResourceLoad.h"
#include "game/pool/PoolManagerBase.h"

PrefabPool::PrefabPool(std::string_view path) : _path(path) {}
PrefabPool::~PrefabPool() = default;

GamePrefabObject* PrefabPool::PopUnUse() {
  if (_unUses.empty()) return nullptr;
  // Taken from the front while Remove adds at the back, so the record that has been free longest
  // is reused first.
  GamePrefabObject* gp = _unUses.front();
  _unUses.pop_front();
  return gp;
}

void PrefabPool::ReserveForAll() {
  _uses.reserve(_all.size());
  _unUses.reserve(_all.size());
}

GamePrefabObject* PrefabPool::RequestPrefab(const PrefabInfo& info) {
  ++_requests;
  GamePrefabObject* gp = PopUnUse();
  if (!gp && !_held.empty()) {
    // Made ahead: in use at once, handed over by the loader as a new instance would be.
    gp = _held.front();
    _held.erase(_held.begin());
    gp->Info = info;
    _uses.push_back(gp);
    GameResourceLoad::RequestLoadPrefab(gp);
    return gp;
  }
  if (!gp) {
    _all.push_back(std::make_unique<GamePrefabObject>(info, this));
    gp = _all.back().get();
    // In use at once, before it is ready; the free list keeps room for every instance.
    _uses.push_back(gp);
    _unUses.reserve(_all.size());
    return gp;
  }
  // Listed as in use before it is enabled, so that a return made during PrefabEnabled finds it in
  // _uses.
  _uses.push_back(gp);
  gp->PrefabEnabled(info, true);
  return gp;
}

void PrefabPool::PretreatmentPrefab(EPretreatmentType kind, std::string_view key, EPrefabType type, engine::Node* parent, int count,
                                    std::function<void()> loadedCall, GamePrefabObject* logicParent, PrefabCreateDataPtr createData) {
  PrefabInfo info;
  info.PrefabName = PoolManagerBase::Intern(key);
  info.PrefabPath = _path;
  info.PrefabType = type;
  info.PhysicalParent = parent;
  info.LogicParent = logicParent;
  info.Call = [this](PrefabObject*) { PretreatmentLoaded(); };
  info.RequestType = ERequestType::Pretreatment;
  info.CreateData = std::move(createData);

  _pretreatmentLoadCall = std::move(loadedCall);
  _curLoadedCount = 0;
  const int free = static_cast<int>(UnUseCount());
  // With count 5 and 3 free, Add makes 5 and the other kind makes 2. With 8 free the difference is
  // -3, which is raised to 0.
  const int create = kind == EPretreatmentType::Add ? std::max(count, 0) : std::max(count - free, 0);
  _pretreatmentLoadedCount = create;
  if (create == 0 && _pretreatmentLoadCall) {
    // Called through a copy, because the callback may start another preload on this pool and
    // replace the stored function while it runs.
    auto call = _pretreatmentLoadCall;
    call();
  }
  for (int i = 0; i < create; ++i) {
    _all.push_back(std::make_unique<GamePrefabObject>(info, this));
    // The record joins the free list as soon as it is made, so a request can already take it.
    _unUses.push_back(_all.back().get());
  }
  if (create > 0) ReserveForAll();
}

int PrefabPool::PrepareNow(std::string_view key, EPrefabType type, engine::Node* parent, int count) {
  return MakeLoaded(key, type, parent, count - static_cast<int>(UnUseCount()), false);
}

int PrefabPool::PrepareHeld(std::string_view key, EPrefabType type, engine::Node* parent, int count) {
  // Held records count towards the target here but not in PrepareNow. With count 6, 2 free and 3
  // held, this makes 1, while PrepareNow would make 4.
  return MakeLoaded(key, type, parent, count - static_cast<int>(UnUseCount() + _held.size()), true);
}

int PrefabPool::MakeLoaded(std::string_view key, EPrefabType type, engine::Node* parent, int make, bool held) {
  if (make <= 0) return 0;
  auto tpl = engine::Template::load(std::string(_path));
  // The template is checked before any record is made, so a failed load leaves the pool unchanged
  // and reports 0.
  if (!tpl) return 0;
  PrefabInfo info;
  info.PrefabName = PoolManagerBase::Intern(key);
  info.PrefabPath = _path;
  info.PrefabType = type;
  info.PhysicalParent = parent;
  info.RequestType = ERequestType::Pretreatment;
  for (int i = 0; i < make; ++i) {
    _all.push_back(std::make_unique<GamePrefabObject>(info, this, GamePrefabObject::ELoad::Now));
    GamePrefabObject* gp = _all.back().get();
    if (held)
      _held.push_back(gp);
    else
      _unUses.push_back(gp);
    // The one loaded template is instantiated once per record, after the record has entered its
    // list.
    gp->Loaded(tpl->instantiate());
  }
  // Every instance may be in use at once: the lists of the pool never grow in play.
  ReserveForAll();
  return make;
}

void PrefabPool::PretreatmentLoaded() {
  ++_curLoadedCount;
  // Equality, not "at least", makes the callback run once, on the load that completes the count.
  if (_curLoadedCount == _pretreatmentLoadedCount && _pretreatmentLoadCall) {
    auto call = _pretreatmentLoadCall;
    call();
  }
}

bool PrefabPool::Remove(GamePrefabObject* gp) {
  auto it = std::find(_uses.begin(), _uses.end(), gp);
  // A record that is not in use is refused, so returning it twice cannot put it on the free list
  // twice.
  if (it == _uses.end()) return false;
  _uses.erase(it);
  _unUses.push_back(gp);
  return true;
}

// Takes the record out of the three lists so that it is not handed out again. It stays in _all, so
// pointers to the record itself remain valid.
void PrefabPool::Forget(GamePrefabObject* gp) {
  auto it = std::find(_uses.begin(), _uses.end(), gp);
  if (it != _uses.end()) _uses.erase(it);
  _unUses.remove(gp);
  _held.erase(std::remove(_held.begin(), _held.end(), gp), _held.end());
}
