#include "game/pool/GamePrefabObject.h"
#include "game/characters/CharacterNpc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharactersEvents.h"
#include "game/characters/TargetMeshCollider.h"
#include "game/core/EventSystemEx.h"
#include "game/core/GameDebug.h"
#include "game/core/GameLayer.h"
#include "game/settings/VibrationMsg.h"

namespace {
int SlotOf(EHitBodyPartType part) {
  switch (part) {
    case EHitBodyPartType::Head: return 0;
    case EHitBodyPartType::Body: return 1;
    case EHitBodyPartType::Lock: return 2;
    default: return -1;
  }
}
}  // namespace

namespace {
// A hit's effects ride on the zone hit for a moment: a rifle's burst puts a round's worth on
// one head.
constexpr size_t kZoneEffects = 12;
}  // namespace

void CharacterNpc::PrefabAwake() {
  // Its cries (a growl, a hit, a death) ride on the character for a moment, and a hit's blood
  // effect and sound on the zone hit: room made now (a pooled character wakes under the
  // loading cover), not in the middle of a battle.
  node().reserveChildren(node().children().size() + 8);
  // Its head panel and birth tag belong to it while it lives.
  if (CurGamePrefab) CurGamePrefab->ReserveChildren(4);
  // The events it listens to while it lives (the battle's start, end and clearing, and more).
  _eventHandlers.reserve(8);
  _eventHandlerEs.reserve(8);
  _zones.clear();
  node().getComponentsInChildren(_zones);
  for (TargetMeshCollider* z : _zones) z->node().reserveChildren(z->node().children().size() + kZoneEffects);
  node().setLayer(static_cast<int>(CharacterCamp == ECharacterCamp::Amicable ? EGameLayer::AmicableCharacter : EGameLayer::RivalCharacter));
  Ani = node().getComponent<engine::Animator>();
  Agent = node().getComponent<engine::NavAgent>();
  _boxCollider = node().getComponent<engine::BoxCollider>();
  _figure = node().getComponent<CharacterFigure>();
  MoveTaskDrive = std::make_unique<::MoveTaskDrive>(Agent, this);
  node().setTag("Character");
  if (Ani) {
    DeathAniKey = Ani->paramId("DeathType");
    DeathKey = Ani->paramId("IsDeath");
  }
  RegisterTargetColliders();
}

void CharacterNpc::RegisterTargetColliders() {
  // Found afresh (a figure may build its skins after waking); the list keeps its room.
  _zones.clear();
  node().getComponentsInChildren(_zones);
  for (auto*& z : _targetColliders) z = nullptr;
  HeadCollider = nullptr;
  for (TargetMeshCollider* z : _zones) {
    z->Init(this);
    // Only the zones of the shown skin stand for the character's head, body and lock point.
    bool visible = true;
    for (const engine::Node* n = &z->node(); n && n != &node(); n = n->parent())
      if (!n->activeSelf()) visible = false;
    if (!visible) continue;
    const int slot = SlotOf(z->colliderType);
    if (slot >= 0 && !_targetColliders[slot]) _targetColliders[slot] = z;
  }
  HeadCollider = _targetColliders[0];
}

void CharacterNpc::PrefabEnable() {
  UnEventRegister();
  IsDead = false;
  IsHeadDeath = false;
  Attacker = nullptr;
  switch (CharacterType) {
    case ECharacterType::Refugee: _invincibleState = GameDebug::RefugeeInvincible(); break;
    case ECharacterType::ZombieNormal:
    case ECharacterType::ZombieBose: _invincibleState = GameDebug::ZombieInvincible(); break;
    default: throw std::out_of_range("CharacterNpc: character class is neither refugee, zombie nor player");
  }
  Uid = ++_characterUId;
  if (_boxCollider) _boxCollider->setEnabled(true);
  if (const auto* data = CreateDataAs<StageObjCreateData>(); data && data->Record) {
    EditorStageObjData = data->Record;
    EventSystemEx::Send<EGameEvent::CharacterBirth>(*this, this);
    node().setPosition(EditorStageObjData->birthPos);
    node().setRotation(EditorStageObjData->birthRotation);
    if (Agent && Agent->enabled()) Agent->warp(EditorStageObjData->birthPos);
    MoveTaskDrive->TaskClear();
  }
}

void CharacterNpc::PrefabDisable() { SetAgentState(false); }

void CharacterNpc::EsGameBattleClear() {
  _characterUId = 0;
  DestroyHeadPanel();
}

engine::Node* CharacterNpc::GetLookTf(EHitBodyPartType part) {
  const int slot = SlotOf(part);
  if (slot < 0 || !_targetColliders[slot]) return nullptr;
  return &_targetColliders[slot]->node();
}

void CharacterNpc::UnderAttack(IAttack* attack, EHitBodyPartType targetType, int damageValue) {
  if (!IsDead && CreateUiDamage) {
    engine::Node* head = GetLookTf(EHitBodyPartType::Head);
    CreateUiDamage(targetType == EHitBodyPartType::Head, damageValue, head ? head->position() : node().position());
  }
  CharacterBase::UnderAttack(attack, targetType, damageValue);
}

void CharacterNpc::EnterInit() {
  SetAgentState(true);
  SetAgentStopState(true);
}

void CharacterNpc::CharacterHit() {
  VibrationMsg::Play(EVibrationType::GunHit);
  KickOff(2.3f);
}

void CharacterNpc::CharacterDeath() {
  VibrationMsg::Play(IsHeadDeath ? EVibrationType::ShootHead : EVibrationType::NormalDeath);
  KickOff(1.8f);
  IsDead = true;
  if (Ani) {
    Ani->setFloat(DeathAniKey, IsHeadDeath ? 1.f : 0.f);
    Ani->setBool(DeathKey, true);
  }
  if (_boxCollider) _boxCollider->setEnabled(false);
  EventSystemEx::Send<EGameEvent::CharacterDeath>(*this, this);
  if (RemovesPanelAtDeath()) DestroyHeadPanel();
  SetAgentState(false);
}

void CharacterNpc::SetAgentState(bool on) {
  if (!Agent) return;
  Agent->setEnabled(on);
  Agent->setStopped(true);
}

void CharacterNpc::SetAgentStopState(bool stopped) {
  if (Agent && Agent->enabled()) Agent->setStopped(stopped);
}

void CharacterNpc::KickOff(float speed) {
  if (!Agent) return;
  Agent->setStopped(false);
  engine::Vec3 away(0.f, 1.f, 0.f);
  if (Attacker) {
    if (engine::Node* root = Attacker->RootNode()) away += node().position() - root->position();
  }
  const float len = glm::length(away);
  Agent->setVelocity(len > 0.00001f ? away / len * speed : engine::Vec3(0.f));
}

void CharacterNpc::ShowTalk(const std::string& text) {
  if (UiCharacterHeadPanel) UiCharacterHeadPanel->ShowTalk(text, 6.f);
}

void CharacterNpc::ShowTalk(float duration) {
  if (!UiCharacterHeadPanel || !CharacterData) return;
  UiCharacterHeadPanel->ShowTalk(engine::Random::rangeInt(0, 2) == 0 ? CharacterData->talk2 : CharacterData->talk3, duration);
}

void CharacterNpc::SetHeadPanelDescribe(bool show) {
  if (UiCharacterHeadPanel) UiCharacterHeadPanel->SetDescribe(show);
}

void CharacterNpc::DestroyHeadPanel() {
  if (!UiCharacterHeadPanel) return;
  ICharacterHeadPanel* panel = UiCharacterHeadPanel;
  UiCharacterHeadPanel = nullptr;
  panel->RemovePanel();
}

float CharacterNpc::FlatDistanceTo(const engine::Vec3& p) const {
  const engine::Vec3 me = node().position();
  return std::hypot(me.x - p.x, me.z - p.z);
}

engine::Vec3 CharacterNpc::GetPatrolPos() const {
  const engine::Vec3 me = node().position();
  const float r = patrolRadius;
  // A radius that leaves no room beyond 4 units would draw forever: stop after a fair number.
  for (int tries = 0; tries < 64; ++tries) {
    const float x = GuardPos.x + engine::Random::range(-r, r);
    const float z = GuardPos.z + engine::Random::range(-r, r);
    if (std::hypot(me.x - x, me.z - z) <= 4.f) continue;
    engine::Vec3 hit;
    engine::NavWorld* nav = engine::NavWorld::current();
    if (nav && nav->nearestPoint(engine::Vec3(x, me.y, z), r, hit)) return hit;
    return me;
  }
  return me;
}

void CharacterNpc::TurnTowards(const engine::Vec3& target, float rate, bool withHeight) {
  engine::Vec3 dir = target - node().position();
  if (!withHeight) dir.y = 0.f;
  if (glm::length(dir) < 1e-5f) return;
  const engine::Quat want = engine::lookRotation(dir);
  const float t = std::clamp(engine::Time::deltaTime() * rate, 0.f, 1.f);
  node().setRotation(glm::slerp(node().rotation(), want, t));
}
