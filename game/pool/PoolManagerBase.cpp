/*
 * Turns a template key into a path and the path into a pool, then hands the request to that pool.
 * Spawn is the short route, because the path entry of a key also caches its pool. RequestPrefab
 * takes requests built elsewhere and first makes sure that their texts will last. Returned objects
 * come back through Remove, and Forget drops a record from its pool's lists. Everything works on
 * one static State, whose pools and path entries stay until ResetForTests, so raw pointers and
 * views into them can be kept.
 */
#include "game/pool/PoolManagerBase.h"

#include <array>

#include "engine/app/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PrefabObject.h"

// The maps and the set never move a stored element, so views of their strings stay valid while
// others are added. Requests rely on this; a container that relocates its strings would leave them
// dangling.
struct PoolManagerBase::State {
  std::map<std::string, std::unique_ptr<PrefabPool>, std::less<>> pools;  // PrefabPool, by path
  struct PathEntry {
    std::string path;
    PrefabPool* pool = nullptr;  // the pool of that path, once it exists
  };
  std::map<std::string, PathEntry, std::less<>> paths;  // Paths, by key
  std::set<std::string, std::less<>> interned;
  // Both arrays are indexed by the numeric value of EPrefabType, so a kind numbered 8 or higher
  // has no slot.
  std::array<engine::Node*, 8> parking{};
  std::array<engine::Node*, 8> fallback{};
  std::function<void(PrefabObject*)> screenRemover;
  PrefabPool* curPool = nullptr;  // scratch of the last operation
  std::string_view curPath;
};

PoolManagerBase::State& PoolManagerBase::state() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static State s;
  return s;
}

std::string_view PoolManagerBase::Intern(std::string_view text) {
  auto& set = state().interned;
  auto it = set.find(text);
  if (it == set.end()) it = set.emplace(text).first;
  // The view is of the stored copy, not of the argument, so equal texts give the same address each
  // time.
  return *it;
}

std::string_view PoolManagerBase::GetPrefabPath(std::string_view key, EPrefabType type) {
  auto& paths = state().paths;
  // Only the key is looked up. A key first requested as Logic keeps its Logic path even when a
  // later call passes Item.
  auto it = paths.find(key);
  if (it == paths.end()) {
    std::string path = std::string("Prefabs/") + PrefabTypeName(type) + "/" + std::string(key);
    it = paths.emplace(std::string(key), State::PathEntry{std::move(path), nullptr}).first;
  }
  return it->second.path;
}

GamePrefabObject* PoolManagerBase::Spawn(std::string_view key, EPrefabType type, engine::Node* parent, GamePrefabObject* logicParent,
                                         PrefabCreateDataPtr createData, PrefabCall call) {
  State& s = state();
  // Called for its side effect: the entry now exists, so the find below cannot return end().
  GetPrefabPath(key, type);
  // One lookup serves the key, its path and its pool (the steady state of a battle).
  auto entry = s.paths.find(key);
  PrefabInfo info;
  // Name and path point into the map entry, not at the caller's key, which may be gone before the
  // request is served.
  info.PrefabName = entry->first;
  info.PrefabPath = entry->second.path;
  info.PrefabType = type;
  info.PhysicalParent = parent;
  info.LogicParent = logicParent;
  info.Call = std::move(call);
  info.DestroyCall = &PoolManagerBase::Remove;
  info.RequestType = ERequestType::Use;
  info.CreateData = std::move(createData);
  // The cached pointer cannot go stale, because pools and paths are only cleared together, in
  // ResetForTests.
  if (!entry->second.pool) entry->second.pool = PoolOf(info.PrefabPath);
  s.curPath = info.PrefabPath;
  s.curPool = entry->second.pool;
  return s.curPool->RequestPrefab(info);
}

PrefabPool* PoolManagerBase::PoolOf(std::string_view path) {
  State& s = state();
  auto it = s.pools.find(path);
  // The pool is given the interned text, which outlives the argument.
  if (it == s.pools.end()) it = s.pools.emplace(std::string(path), std::make_unique<PrefabPool>(Intern(path))).first;
  return it->second.get();
}

void PoolManagerBase::PretreatmentPrefab(EPretreatmentType kind, std::string_view key, EPrefabType type, engine::Node* parent, int count,
                                         std::function<void()> loadedCall, GamePrefabObject* logicParent, PrefabCreateDataPtr createData) {
  State& s = state();
  const std::string_view path = GetPrefabPath(key, type);
  s.curPath = path;
  s.curPool = PoolOf(path);
  s.curPool->PretreatmentPrefab(kind, key, type, parent, count, std::move(loadedCall), logicParent, std::move(createData));
}

int PoolManagerBase::PrepareNow(std::string_view key, EPrefabType type, int count) {
  // The parking node serves as the parent, since no user has chosen a place for these objects yet.
  return PoolOf(GetPrefabPath(key, type))->PrepareNow(key, type, ParkingNode(type), count);
}

int PoolManagerBase::PrepareHeld(std::string_view key, EPrefabType type, int count) {
  return PoolOf(GetPrefabPath(key, type))->PrepareHeld(key, type, ParkingNode(type), count);
}

GamePrefabObject* PoolManagerBase::RequestPrefab(const PrefabInfo& request) {
  State& s = state();
  // Requests built outside Spawn may carry texts that die with the caller: keep copies.
  auto stable = [&s](std::string_view text, bool isPath) {
    // Equal characters are not enough: the address must match too. A caller's own string with the
    // same text as an interned one still counts as unstable.
    auto in = s.interned.find(text);
    if (in != s.interned.end() && in->data() == text.data()) return true;
    if (isPath) return false;
    auto p = s.paths.find(text);
    return p != s.paths.end() && p->first.data() == text.data();
  };
  // A path built by GetPrefabPath lives in its path entry, not in the interned set, so it is found
  // through the name and compared by address.
  auto pathStable = [&s, &stable](const PrefabInfo& i) {
    if (stable(i.PrefabPath, true)) return true;
    auto p = s.paths.find(i.PrefabName);
    return p != s.paths.end() && p->second.path.data() == i.PrefabPath.data();
  };
  const PrefabInfo* info = &request;
  PrefabInfo copy;
  // The request is copied only when one of its texts is unstable; otherwise it is passed on as it
  // is, which spares copying its callbacks.
  if (!stable(request.PrefabName, false) || !pathStable(request)) {
    copy = request;
    copy.PrefabName = Intern(request.PrefabName);
    copy.PrefabPath = Intern(request.PrefabPath);
    info = &copy;
  }
  s.curPath = info->PrefabPath;
  s.curPool = PoolOf(info->PrefabPath);
  return s.curPool->RequestPrefab(*info);
}

void PoolManagerBase::Remove(PrefabObject* obj) {
  // Objects that no pool record claims are ignored.
  if (!obj || !obj->CurGamePrefab) return;
  State& s = state();
  // The record knows the pool of its path (a path never changes across reuse).
  PrefabPool* pool = obj->CurGamePrefab->Pool();
  // GetPool, unlike PoolOf, does not create a pool, so a return never leaves an empty one behind.
  if (!pool) pool = GetPool(obj->CurGamePrefab->Info.PrefabPath);
  if (!pool) return;
  s.curPool = pool;
  pool->Remove(obj->CurGamePrefab);
}

PrefabPool* PoolManagerBase::GetPool(std::string_view path) {
  auto& pools = state().pools;
  auto it = pools.find(path);
  return it == pools.end() ? nullptr : it->second.get();
}

void PoolManagerBase::SetParkingNode(EPrefabType type, engine::Node* node) {
  const auto i = static_cast<size_t>(type);
  if (i < state().parking.size()) state().parking[i] = node;
}

void PoolManagerBase::UnsetParkingNode(EPrefabType type, engine::Node* node) {
  const auto i = static_cast<size_t>(type);
  // The comparison keeps a front-end that goes away late from removing the node that another has
  // registered since.
  if (i < state().parking.size() && state().parking[i] == node) state().parking[i] = nullptr;
}

engine::Node* PoolManagerBase::ParkingNode(EPrefabType type) {
  State& s = state();
  const auto i = static_cast<size_t>(type);
  if (i >= s.parking.size()) return nullptr;
  // A registered node wins even if a fallback was made earlier.
  if (s.parking[i]) return s.parking[i];
  // The fallback is kept per kind, so the error is logged and the node created once, not at each
  // return. Without a current world nothing is stored, and a later call tries again.
  if (!s.fallback[i]) {
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    engine::Log::error("Pool", "no front-end parks kind ", PrefabTypeName(type),
                       " (its node with an \"UnUse\" child is missing from the persistent scene); parking it elsewhere");
    engine::Node* holder = world->persistentRoot().createChild(std::string("UnUse") + PrefabTypeName(type));
    holder->setActive(false);
    s.fallback[i] = holder;
  }
  return s.fallback[i];
}

engine::Node* PoolManagerBase::ExistingParkingNode(EPrefabType type) {
  State& s = state();
  const auto i = static_cast<size_t>(type);
  if (i >= s.parking.size()) return nullptr;
  return s.parking[i] ? s.parking[i] : s.fallback[i];
}

void PoolManagerBase::SetScreenRemover(std::function<void(PrefabObject*)> remover) { state().screenRemover = std::move(remover); }

void PoolManagerBase::RemoveScreen(PrefabObject* screen) {
  // Without an installed remover the screen is used directly, so it must not be null.
  if (state().screenRemover)
    state().screenRemover(screen);
  else
    screen->PrefabDestroy();
}

void PoolManagerBase::Forget(GamePrefabObject* gp) {
  PrefabPool* pool = gp->Pool() ? gp->Pool() : GetPool(gp->Info.PrefabPath);
  if (pool) pool->Forget(gp);
}

void PoolManagerBase::ResetForTests() {
  State& s = state();
  // The interned texts are kept, so views handed out by Intern survive the reset, while views into
  // path entries do not. The parking nodes are only forgotten here, not destroyed.
  s.pools.clear();
  s.paths.clear();
  s.parking.fill(nullptr);
  s.fallback.fill(nullptr);
  s.screenRemover = nullptr;
  s.curPool = nullptr;
  s.curPath = {};
}
