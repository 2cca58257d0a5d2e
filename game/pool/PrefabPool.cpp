#include "game/pool/PrefabPool.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolManagerBase.h"

PrefabPool::PrefabPool(std::string_view path) : _path(path) {}
PrefabPool::~PrefabPool() = default;

void PrefabPool::PushUnUse(GamePrefabObject* gp) {
  if (_unUseHead > 0 && _unUses.size() == _unUses.capacity()) {
    _unUses.erase(_unUses.begin(), _unUses.begin() + static_cast<std::ptrdiff_t>(_unUseHead));
    _unUseHead = 0;
  }
  _unUses.push_back(gp);
}

GamePrefabObject* PrefabPool::PopUnUse() {
  if (UnUseCount() == 0) return nullptr;
  GamePrefabObject* gp = _unUses[_unUseHead++];
  if (_unUseHead == _unUses.size()) {
    _unUses.clear();
    _unUseHead = 0;
  }
  return gp;
}

GamePrefabObject* PrefabPool::RequestPrefab(const PrefabInfo& info) {
  ++_requests;
  GamePrefabObject* gp = PopUnUse();
  if (!gp) {
    _all.push_back(std::make_unique<GamePrefabObject>(info, this));
    gp = _all.back().get();
    // In use at once, before it is ready; the free list keeps room for every instance.
    _uses.push_back(gp);
    if (_unUses.capacity() < _all.size() + _unUseHead) _unUses.reserve(_all.size() + _unUseHead);
    return gp;
  }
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
  const int create = kind == EPretreatmentType::Add ? std::max(count, 0) : std::max(count - free, 0);
  _pretreatmentLoadedCount = create;
  if (create == 0 && _pretreatmentLoadCall) {
    auto call = _pretreatmentLoadCall;
    call();
  }
  for (int i = 0; i < create; ++i) {
    _all.push_back(std::make_unique<GamePrefabObject>(info, this));
    PushUnUse(_all.back().get());
  }
  if (create > 0) {
    _uses.reserve(_all.size());  // all may be in use at once, or all free
    if (_unUses.capacity() < _all.size() + _unUseHead) _unUses.reserve(_all.size() + _unUseHead);
  }
}

int PrefabPool::PrepareNow(std::string_view key, EPrefabType type, engine::Node* parent, int count) {
  const int make = std::max(count - static_cast<int>(UnUseCount()), 0);
  if (make == 0) return 0;
  auto tpl = engine::Template::load(std::string(_path));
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
    PushUnUse(gp);
    gp->Loaded(tpl->instantiate());
  }
  // Every instance may be in use at once: the lists of the pool never grow in play.
  _uses.reserve(_all.size());
  if (_unUses.capacity() < _all.size() + _unUseHead) _unUses.reserve(_all.size() + _unUseHead);
  return make;
}

void PrefabPool::PretreatmentLoaded() {
  ++_curLoadedCount;
  if (_curLoadedCount == _pretreatmentLoadedCount && _pretreatmentLoadCall) {
    auto call = _pretreatmentLoadCall;
    call();
  }
}

bool PrefabPool::Remove(GamePrefabObject* gp) {
  auto it = std::find(_uses.begin(), _uses.end(), gp);
  if (it == _uses.end()) return false;
  _uses.erase(it);
  PushUnUse(gp);
  return true;
}

void PrefabPool::Forget(GamePrefabObject* gp) {
  auto it = std::find(_uses.begin(), _uses.end(), gp);
  if (it != _uses.end()) _uses.erase(it);
  auto from = _unUses.begin() + static_cast<std::ptrdiff_t>(_unUseHead);
  _unUses.erase(std::remove(from, _unUses.end(), gp), _unUses.end());
}
