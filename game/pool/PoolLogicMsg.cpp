/*
 * Forwards a logic request to Spawn as kind Logic, placing the object under _tfRoot when the
 * caller gives no parent.
 */
#include "game/pool/PoolLogicMsg.h"

#include "engine/scene/Node.h"
#include "game/pool/PoolManagerBase.h"

GamePrefabObject* PoolLogicMsg::InstanceLogic(std::string_view key, PrefabCall call, engine::Node* parent, PrefabCreateDataPtr createData) {
  return PoolManagerBase::Spawn(key, EPrefabType::Logic, parent ? parent : _tfRoot, nullptr, std::move(createData), std::move(call));
}

PoolLogicMsg* PoolLogicMsg::Create(engine::Node& parent) { return MakeFrontEndNode(parent, "PoolLogicMsg")->addComponent<PoolLogicMsg>(); }
