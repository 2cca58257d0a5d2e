/*
 * Ties a front-end's node and its inactive "UnUse" child to the pool as parking place for the
 * given kinds, and undoes this on destruction.
 */
#include "game/pool/PoolFrontEnd.h"

#include "engine/scene/Node.h"
#include "game/pool/PoolManagerBase.h"

void PoolFrontEnd::AttachFrontEnd(engine::Node*& tfRoot, engine::Node*& tfUnUse, std::span<const EPrefabType> kinds) {
  engine::Node& self = node();
  engine::Node* unUse = self.find("UnUse");
  if (!unUse) unUse = self.createChild("UnUse");
  unUse->setActive(false);
  tfRoot = &self;
  tfUnUse = unUse;
  for (EPrefabType k : kinds) PoolManagerBase::SetParkingNode(k, unUse);
}

void PoolFrontEnd::DetachFrontEnd(engine::Node*& tfRoot, engine::Node*& tfUnUse, std::span<const EPrefabType> kinds) {
  // If another front-end of the same class has attached since, tfRoot is its node, and its
  // registration must stay untouched.
  if (tfRoot != &node()) return;
  for (EPrefabType k : kinds) PoolManagerBase::UnsetParkingNode(k, tfUnUse);
  tfRoot = nullptr;
  tfUnUse = nullptr;
}

engine::Node* PoolFrontEnd::MakeFrontEndNode(engine::Node& parent, const std::string& name) {
  engine::Node* n = parent.createChild(name);
  n->createChild("UnUse")->setActive(false);
  return n;
}
