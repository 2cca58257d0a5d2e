/*
 * Forwards item requests to the shared pool with the kind fixed to Item, using the front-end's own
 * node for items in use and its "UnUse" child for preloaded ones.
 */
#include "game/pool/PoolItemMsg.h"

#include "engine/scene/Node.h"
#include "game/pool/PoolManagerBase.h"

GamePrefabObject* PoolItemMsg::GetObj(std::string_view key, engine::Node* parent, GamePrefabObject* logicParent,
                                      PrefabCreateDataPtr createData, PrefabCall call) {
  return PoolManagerBase::Spawn(key, EPrefabType::Item, parent ? parent : _tfRoot, logicParent, std::move(createData), std::move(call));
}

// Needs an attached front-end, as the parking node passed on is null before that.
void PoolItemMsg::PretreatmentItem(std::string_view key, int count, std::function<void()> loadedCall, PrefabCreateDataPtr createData) {
  PoolManagerBase::PretreatmentPrefab(EPretreatmentType::Normal, key, EPrefabType::Item, _tfUnUse, count, std::move(loadedCall), nullptr,
                                      std::move(createData));
}

PoolItemMsg* PoolItemMsg::Create(engine::Node& parent) { return MakeFrontEndNode(parent, "PoolItemMsg")->addComponent<PoolItemMsg>(); }
