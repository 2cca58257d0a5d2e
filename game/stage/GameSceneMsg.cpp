/*
 * Creates a stage's items through the pool, tracks them in static lists and returns them after the
 * battle. Init connects the bus events and the sniper hit handler. Load turns the stage's rows
 * into a queue and requests each object, and Loaded counts the deliveries until TryFinish runs
 * LoadFinish. Events from the items fill StageItems and Exits, so Load empties both before its
 * first request. AllStagePrefabObjects also takes the fragment sets that ExplosionBarrel adds
 * during play.
 */
#include "game/stage/GameSceneMsg.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "game/battle/MissionModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/DtStageItem.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"
#include "game/pool/PoolItemMsg.h"
#include "game/pool/PrefabObject.h"
#include "game/stage/ExplosiveBase.h"
#include "game/stage/StageEvents.h"
#include "game/stage/StageItemAlarmBase.h"
#include "game/stage/StageItemObjBase.h"
#include "game/weapons/SniperSceneObjHit.h"

namespace {
void OnCreateStageItem(StageItemObjBase& item) { GameSceneMsg::StageItems.push_back(&item); }
void OnExitDoorPos(const EventVector3& v) { GameSceneMsg::Exits.push_back(v.Value); }
// A round through a "SceneObj" collider: explosives and plain alarms take the damage.
void SniperHitSceneObj(engine::Node* hitObject, int32_t damage) {
  auto* item = hitObject ? hitObject->getComponentInParent<StageItemObjBase>() : nullptr;
  if (!item) return;
  switch (item->SceneObjType) {
    case ESceneObjType::Explosive:
      if (dynamic_cast<ExplosiveBase*>(item)) item->UnderAttack(damage, 0.f);
      break;
    case ESceneObjType::Alarm:
      // typeid matches the exact class, so a class derived from StageItemAlarmBase takes no damage
      // from a shot, whereas the cast above accepts every subclass of ExplosiveBase.
      if (typeid(*item) == typeid(StageItemAlarmBase)) item->UnderAttack(damage, 0.f);
      break;
    default: break;
  }
}
}  // namespace

void GameSceneMsg::Init() {
  SniperSceneObjHit::Handler = &SniperHitSceneObj;
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(EventSystemEx::EventHandler::Static<&GameSceneMsg::EsBattleClear>());
  EventSystemEx::Register<EGameEvent::CreateStageItem>(EventSystemEx::PayloadHandler::Static<&OnCreateStageItem>());
  EventSystemEx::Register<EGameEvent::SyncExitDoorPos>(EventSystemEx::PayloadHandler::Static<&OnExitDoorPos>());
}

void GameSceneMsg::Load(std::function<void()> loadFinish) {
  const auto& stage = MissionModel::CurStageSo();
  if (!stage) throw std::runtime_error("GameSceneMsg::Load: no stage is being played");
  Load(*stage, std::move(loadFinish));
}

void GameSceneMsg::Load(const StageSo& stage, std::function<void()> loadFinish) {
  LoadFinish = std::move(loadFinish);
  Exits.clear();
  StageObjs.clear();
  StageItems.clear();
  _loaded = 0;
  _finished = false;
  for (const auto& r : stage.itemDatum) {
    const auto& rows = DtStageItem::Data();
    auto it = rows.find(r.id);
    if (it == rows.end()) continue;  // an unknown item row places nothing
    StageObjs.push_back({it->second.prefab, std::make_shared<EditorStageObjData>(r), ELoadObjType::StageItem});
  }
  // These rows skip the DtStageItem lookup and name their prefab directly: id 7 asks for
  // "pkSceneItem7".
  for (const auto& r : stage.sceneItemDatum)
    StageObjs.push_back({"pkSceneItem" + std::to_string(r.id), std::make_shared<EditorStageObjData>(r), ELoadObjType::StageItem});
  // With an empty queue no Loaded call would ever come, so the load has to finish here or the
  // caller would wait forever.
  if (StageObjs.empty()) {
    _finished = true;
    if (LoadFinish) LoadFinish();
    return;
  }
  // The stage's items, and the fragment set a barrel leaves when it blows up.
  AllStagePrefabObjects.reserve(2 * StageObjs.size() + 8);
  // The queue is complete before the first request, so its size is the final total and an object
  // delivered at once cannot end the load early. With 3 objects, LoadFinish runs on the third
  // Loaded call.
  for (const auto& o : StageObjs) {
    if (o.LoadObjType != ELoadObjType::StageItem) throw std::out_of_range("GameSceneMsg: a queued object is not a stage item");
    PoolItemMsg::GetObj(o.PrefabName, GameFsm::SceneTf(), nullptr, std::make_shared<StageObjCreateData>(o.Data), &GameSceneMsg::Loaded);
  }
}

void GameSceneMsg::Loaded(PrefabObject* obj) {
  AllStagePrefabObjects.push_back(obj);
  ++_loaded;
  TryFinish();
}

void GameSceneMsg::TryFinish() {
  // _finished keeps a further delivery from running LoadFinish a second time.
  if (_finished || _loaded < StageObjs.size()) return;
  // A siege stage without any exit would otherwise never start: it finishes with what it has.
  _finished = true;
  if (LoadFinish) LoadFinish();
}

engine::Vec3 GameSceneMsg::GetNearExitPos(const engine::Node* node) {
  if (Exits.empty() || !node) return engine::Vec3(0.f);
  if (Exits.size() == 1) return Exits.front();
  const engine::Vec3 p = node->position();
  engine::Vec3 best = Exits.front();
  float bestD = std::numeric_limits<float>::max();
  for (const auto& e : Exits) {
    const float d = glm::length(e - p);
    // The distance includes height, and the strict comparison keeps the first of two equal exits:
    // seen from x = 0, exits at x = 4, -4 and 9 give the one at 4.
    if (d < bestD) {
      bestD = d;
      best = e;
    }
  }
  return best;
}

void GameSceneMsg::EsBattleClear() {
  // Returned from a copy (returning may add or remove entries); both lists keep their room.
  static std::vector<PrefabObject*> objs;
  objs.assign(AllStagePrefabObjects.begin(), AllStagePrefabObjects.end());
  // Emptied before the loop, so an entry added while objects are being returned stays listed for
  // the next clear.
  AllStagePrefabObjects.clear();
  for (PrefabObject* o : objs) o->PrefabDestroy();
  objs.clear();
}

// Drops the pointers without returning the objects to the pool, unlike EsBattleClear; the handlers
// registered by Init stay in place.
void GameSceneMsg::ResetForTests() {
  AllStagePrefabObjects.clear();
  StageObjs.clear();
  LoadFinish = nullptr;
  Exits.clear();
  StageItems.clear();
  _loaded = 0;
  _finished = false;
}
