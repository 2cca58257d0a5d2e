#include "game/pool/PrefabObject.h"

#include <stdexcept>

#include "engine/app/Math.h"
#include "engine/scene/Node.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolManagerBase.h"
#include "game/pool/PrefabCreateUiData.h"

const PrefabInfo& PrefabObject::Info() const {
  static const PrefabInfo kNone;
  return CurGamePrefab ? CurGamePrefab->Info : kNone;
}

const IPrefabCreateData* PrefabObject::CreateData() const { return Info().CreateData.get(); }

void PrefabObject::PrefabInit(GamePrefabObject* gamePrefab, bool reUse) {
  CurGamePrefab = gamePrefab;
  const PrefabInfo& info = gamePrefab->Info;
  engine::Node& self = node();
  if (self.name() != info.PrefabName) self.setName(std::string(info.PrefabName));

  engine::Node* parent = info.PhysicalParent ? info.PhysicalParent : GetPoolParent();
  if (!self.parent()) {
    // First placement: the freshly loaded tree is still detached and owned by its record.
    if (auto owned = gamePrefab->TakeDetachedRoot()) parent->addChild(std::move(owned));
  } else {
    self.setParent(parent);
  }
  // Only when needed: each change re-marks the whole subtree's transforms.
  if (self.localPosition() != engine::Vec3(0.f)) self.setLocalPosition(engine::Vec3(0.f));
  if (self.localRotation() != engine::Quat(1.f, 0.f, 0.f, 0.f)) self.setLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
  self.setActive(true);

  if (!reUse) PrefabAwake();
  if (gamePrefab->Info.RequestType == ERequestType::Use) {
    IsActive = true;
    PrefabEnable();
    if (IsActive) PrefabEvent();
  }
  if (gamePrefab->Info.Call) {
    // A copy: the callback may return and reuse this object, replacing the request.
    PrefabCall call = gamePrefab->Info.Call;
    call(this);
  }
}

void PrefabObject::PrefabDestroy() {
  if (!IsActive) return;
  PrefabDisable();
  IsActive = false;
  GamePrefabObject* gp = CurGamePrefab;
  if (!gp) return;
  if (gp->Info.DestroyCall) {
    PrefabCall destroyCall = gp->Info.DestroyCall;
    destroyCall(this);
  }
  if (gp->Info.PrefabType != EPrefabType::Ui) ReturnRiders();
  // A full page stays under its screen layer; everything else is parked.
  const auto* ui = gp->Info.PrefabType == EPrefabType::Ui ? CreateDataAs<PrefabCreateUiData>() : nullptr;
  const bool fullScreen = ui && ui->UiType == EUiType::Full;
  if (!fullScreen) {
    if (engine::Node* parking = GetPoolParent(); parking && node().parent()) node().setParent(parking);
  }
  gp->CheckRemoveChildPrefab();
  UnEventRegister();
}

void PrefabObject::ReturnRiders() {
  // Pooled objects placed on this one (a hit's blood burst on a zombie's head, a cry on its
  // body) go back to their pools with it: parked under it they would neither finish nor be
  // handed out again, and the next battle would make new ones. Only the roots of pooled
  // instances count, not the parts of this object's own template.
  static std::vector<PrefabObject*> riders = [] {
    std::vector<PrefabObject*> v;
    v.reserve(256);
    return v;
  }();
  const size_t base = riders.size();  // a rider returning its own riders appends after ours
  node().getComponentsInChildren(riders);
  for (size_t i = base; i < riders.size(); ++i) {
    PrefabObject* r = riders[i];
    if (r == this || !r->IsActive || !r->CurGamePrefab || r->CurGamePrefab->PrefabBase != r) continue;
    if (r->CurGamePrefab->Info.PrefabType == EPrefabType::Ui) continue;
    r->PrefabDestroy();
  }
  riders.resize(base);
}

engine::Node* PrefabObject::GetPoolParent() const {
  const EPrefabType type = Info().PrefabType;
  if (!PrefabTypeDefaultComponent(type) && type != EPrefabType::Ui)
    throw std::invalid_argument(std::string("PrefabObject::GetPoolParent: kind ") + PrefabTypeName(type) + " has no parking node");
  return PoolManagerBase::ParkingNode(type);
}

void PrefabObject::onUpdate() {
  if (IsActive) PrefabUpdate();
}

PrefabObject::~PrefabObject() {
  if (CurGamePrefab) CurGamePrefab->InstanceDestroyed();
}

void PrefabObject::onDestroy() {
  if (CurGamePrefab) CurGamePrefab->InstanceDestroyed();
  CurGamePrefab = nullptr;
  IsActive = false;
  UnEventRegister();
}

void PrefabObject::AddEventUnchecked(EGameEvent id, const EventSystemEx::EventHandler& handler) {
  for (auto& [known, h] : _eventHandlers)
    if (known == id) return;
  _eventHandlers.emplace_back(id, handler);
  EventSystemEx::Register(id, handler);
}

void PrefabObject::AddEventUnchecked(EGameEvent id, const EventSystemEx::PayloadHandler& handler) {
  for (auto& [known, h] : _eventHandlerEs)
    if (known == id) return;
  _eventHandlerEs.emplace_back(id, handler);
  EventSystemEx::Register(id, handler);
}

void PrefabObject::UnEventRegister() {
  for (auto& [id, h] : _eventHandlers) EventSystemEx::UnRegister(id, h);
  for (auto& [id, h] : _eventHandlerEs) EventSystemEx::UnRegister(id, h);
  _eventHandlers.clear();
  _eventHandlerEs.clear();
}
