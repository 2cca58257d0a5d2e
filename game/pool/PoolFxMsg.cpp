/*
 * Forwards effect requests to the shared pool with the kind fixed to Fx and this front-end's nodes
 * as defaults, which are null until one is created.
 */
#include "game/pool/PoolFxMsg.h"

#include "engine/scene/Node.h"
#include "game/pool/PoolManagerBase.h"

GamePrefabObject* PoolFxMsg::Spawn(std::string_view key, engine::Node* parent, GamePrefabObject* logicParent,
                                   PrefabCreateDataPtr createData, PrefabCall call) {
  return PoolManagerBase::Spawn(key, EPrefabType::Fx, parent ? parent : _tfRoot, logicParent, std::move(createData), std::move(call));
}

void PoolFxMsg::Pretreatment(std::string_view key) {
  // The count of 1 asks for a single instance, with no callback to report it.
  PoolManagerBase::PretreatmentPrefab(EPretreatmentType::Normal, key, EPrefabType::Fx, _tfUnUse, 1, nullptr, nullptr, nullptr);
}

PoolFxMsg* PoolFxMsg::Create(engine::Node& parent) { return MakeFrontEndNode(parent, "PoolFxMsg")->addComponent<PoolFxMsg>(); }
