#include "game/pool/GamePrefabObject.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/pool/GameResourceLoad.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabObject.h"

GamePrefabObject::GamePrefabObject(const PrefabInfo& info, PrefabPool* pool, ELoad load) : Info(info), _pool(pool) {
  if (load == ELoad::Queued) GameResourceLoad::RequestLoadPrefab(this);
}

GamePrefabObject::~GamePrefabObject() {
  if (PrefabBase) PrefabBase->CurGamePrefab = nullptr;
}

void GamePrefabObject::Loaded(std::unique_ptr<engine::Node> instance) {
  if (_dead || !instance) return;
  PrefabInstance = instance.get();
  PrefabObject* base = instance->getComponent<PrefabObject>();
  if (!base) {
    const char* type = PrefabTypeDefaultComponent(Info.PrefabType);
    if (!type || !engine::ComponentRegistry::has(type)) {
      engine::Log::error("Pool", Info.PrefabPath, ": the template has no PrefabObject and kind ", PrefabTypeName(Info.PrefabType),
                         type ? " has its default component unregistered (" : " has no default component", type ? type : "",
                         type ? ")" : "");
      _detached = std::move(instance);
      return;
    }
    engine::TemplateContext ctx(*instance, std::string(Info.PrefabPath));
    auto c = engine::ComponentRegistry::create(type, nlohmann::json::object(), *instance, ctx);
    base = dynamic_cast<PrefabObject*>(c.get());
    if (!base) {
      engine::Log::error("Pool", Info.PrefabPath, ": the default component ", type, " is not a PrefabObject");
      _detached = std::move(instance);
      return;
    }
    instance->addComponent(std::move(c));
    ctx.runAfterBuild();
  }
  PrefabBase = base;
  base->CurGamePrefab = this;  // linked both ways from now on, whatever dies first
  // A screen made ahead of its use (damage numbers, head panels) pops and fades the moment it
  // is shown: what its tweens need is made now, not in the frame it first shows.
  if (Info.PrefabType == EPrefabType::Ui && Info.RequestType == ERequestType::Pretreatment) engine::Tweens::prepareTargets(*instance);
  // Its colliders' physics objects are made now, all of them (every skin of a figure, not only
  // the one shown first), and parked until they are enabled: showing another skin or taking
  // the object out of its pool later builds nothing.
  if (auto* physics = engine::PhysicsWorld::current()) physics->prepare(*instance);
  _detached = std::move(instance);
  PrefabEnabled(Info, false);
}

void GamePrefabObject::PrefabEnabled(const PrefabInfo& info, bool reUse) {
  if (&info != &Info) Info = info;
  if (PrefabBase && Info.RequestType == ERequestType::Use && OwnerReturnedWhileLoading()) {
    // Its owner was returned before this object finished loading (a battle cleared while its
    // stage objects were still on their way): it must not come alive in an ended context.
    // It is made ready and freed, as if it had been returned with its owner.
    Info.Call = nullptr;
    Info.LogicParent = nullptr;
    Info.PhysicalParent = nullptr;
    Info.RequestType = ERequestType::Pretreatment;
    PrefabBase->PrefabInit(this, reUse);
    PoolManagerBase::Remove(PrefabBase);
    return;
  }
  if (PrefabBase) PrefabBase->PrefabInit(this, reUse);
  if (Info.LogicParent) Info.LogicParent->AddChild(this);
}

bool GamePrefabObject::OwnerReturnedWhileLoading() const {
  const GamePrefabObject* owner = Info.LogicParent;
  return owner && owner->PrefabBase && !owner->PrefabBase->IsActive && owner->Info.RequestType == ERequestType::Use;
}

void GamePrefabObject::AddChild(GamePrefabObject* child) {
  // Once only: a child that was still loading when requested is added again when it loads.
  if (std::find(_childAll.begin(), _childAll.end(), child) == _childAll.end()) _childAll.push_back(child);
}

void GamePrefabObject::RemoveChild(GamePrefabObject* child) {
  auto it = std::find(_childAll.begin(), _childAll.end(), child);
  if (it != _childAll.end()) _childAll.erase(it);
}

void GamePrefabObject::CheckRemoveChildPrefab() {
  if (Info.LogicParent) Info.LogicParent->RemoveChild(this);
  while (!_childAll.empty()) {
    GamePrefabObject* child = _childAll.front();
    if (child->PrefabBase) {
      if (child->Info.PrefabType == EPrefabType::Ui)
        PoolManagerBase::RemoveScreen(child->PrefabBase);
      else
        child->PrefabBase->PrefabDestroy();
    }
    RemoveChild(child);
  }
}

void GamePrefabObject::InstanceDestroyed() {
  _dead = true;
  if (Info.LogicParent) Info.LogicParent->RemoveChild(this);
  PrefabInstance = nullptr;
  PrefabBase = nullptr;
  PoolManagerBase::Forget(this);
}

std::unique_ptr<engine::Node> GamePrefabObject::TakeDetachedRoot() { return std::move(_detached); }
