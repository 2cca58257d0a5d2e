/*
 * Resets fragment sets by index: each set lists its own nodes in visit order, and all sets share
 * one table of placements, so entry i must mean the same node in each.
 */
#include "game/stage/ExplosiveBarrelPiece.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"

void ExplosiveBarrelPiece::PrefabAwake() {
  node().visit([this](engine::Node& n) { _tfs.push_back(&n); });
  if (_posInfos.empty())
    for (engine::Node* n : _tfs) _posInfos.push_back({n->localPosition(), n->localScale(), n->localRotation()});
}

void ExplosiveBarrelPiece::PrefabDisable() {
  // Entry 0, the first node visited, keeps its placement.
  for (size_t i = 1; i < _tfs.size() && i < _posInfos.size(); ++i) {
    engine::Node* n = _tfs[i];
    n->setLocalPosition(_posInfos[i].Pos);
    n->setLocalScale(_posInfos[i].Scale);
    n->setLocalRotation(_posInfos[i].Rot);
    if (auto* body = n->getComponent<engine::RigidBody>()) {
      // Speed left from the last blast would otherwise carry over into the next use.
      body->setVelocity(engine::Vec3(0.f));
      body->setAngularVelocity(engine::Vec3(0.f));
    }
  }
}
