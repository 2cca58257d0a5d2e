/*
 * Carries a stage item from placement to its last hit: enabling it takes pose and hit points from
 * its record and table row, then announces it, and hits wear the points down until it is marked
 * dead. The alarm search fills static buffers shared by all items, so each search must finish
 * before another begins.
 */
#include "game/stage/StageItemObjBase.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "game/characters/CharactersEvents.h"
#include "game/characters/ZombieBase.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameLayer.h"
#include "game/stage/StageEvents.h"

void StageItemObjBase::PrefabAwake() {
  node().setLayer(static_cast<int>(EGameLayer::StageItem));
  HitObjs.reserve(std::size(Colliders));  // every zombie an alarm's reach can find
}

void StageItemObjBase::PrefabEnable() {
  const auto* data = CreateDataAs<StageObjCreateData>();
  EditorStageObjData = data ? data->Record : nullptr;
  if (EditorStageObjData) {
    node().setPosition(EditorStageObjData->birthPos);
    node().setRotation(EditorStageObjData->birthRotation);
    const auto& rows = DtStageItem::Data();
    auto it = rows.find(EditorStageObjData->id);
    DtItemData = it != rows.end() ? &it->second : nullptr;
  }
  // Without a table row the item starts at 0, so a first hit of even 0 damage kills it.
  _curHp = DtItemData ? DtItemData->hp : 0;
  IsDead = false;
  _attacker = nullptr;
  _uiHeadPanel = nullptr;
  if (CreateHeadPanelHook) CreateHeadPanelHook(*this);
  // Sent last, so listeners find the hit points and flags already reset for this use.
  EventSystemEx::Send<EGameEvent::CreateStageItem>(*this, this);
}

void StageItemObjBase::PrefabDisable() { RemoveHeadPanel(); }

engine::Node* StageItemObjBase::HeadPanelAnchor() {
  engine::Node* anchor = node().find("HeadPanel");
  return anchor ? anchor : &node();
}

void StageItemObjBase::RemoveHeadPanel() {
  if (!_uiHeadPanel) return;
  PrefabObject* p = _uiHeadPanel;
  // Cleared before the destroy call, so a nested or repeated call finds null and returns.
  _uiHeadPanel = nullptr;
  p->PrefabDestroy();
}

void StageItemObjBase::UnderAttack(int damage, float distance) {
  (void)distance;
  _curHp -= damage;
  // With 30 points, hits of 12 leave 18, 6, then -6: the third kills.
  if (_curHp <= 0) {
    IsDead = true;
    RemoveHeadPanel();
  }
}

void StageItemObjBase::AlarmAttractZombie(float radius) {
  engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
  if (!physics) return;
  const engine::Vec3 at = node().position();
  // The 100 must match the size of Colliders.
  const int n = physics->overlapSphere(at, radius, Colliders, 100);
  HitObjs.clear();
  for (int i = 0; i < n; ++i) {
    auto* z = Colliders[i]->node().getComponentInParent<ZombieBase>();
    // The zombie's own root collider counts, not the hit zones on its joints.
    if (!z || &Colliders[i]->node() != &z->node() || z->IsDead) continue;
    if (std::find(HitObjs.begin(), HitObjs.end(), z) == HitObjs.end()) HitObjs.push_back(z);
  }
  for (CharacterNpc* c : HitObjs) static_cast<ZombieBase*>(c)->AlarmTraceToPos(at);
}
