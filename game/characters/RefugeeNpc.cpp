/*
 * Sets up a pooled refugee and carries out what battle events and its state handlers ask of it.
 * Awake resolves the trigger ids and binds the handlers; enable resets health, state and figure
 * for a new life. Battle start merely arms an EnterCity task, which the Idle or LookAround handler
 * later executes. CurAniState is written from two sides: SetFsmTrigger stores the state requested,
 * SetFsm the one the animator has entered.
 */
#include "game/characters/RefugeeNpc.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/RefugeeFsm.h"
#include "game/settings/VibrationMsg.h"
#include "game/stage/GameSceneMsg.h"

namespace {
// The position in kRefugeeStates doubles as the index into _aniKey, whose ten entries bound the
// list; a state not listed gets slot 0.
size_t IndexOf(ERefugeeState s) {
  for (size_t i = 0; i < std::size(kRefugeeStates); ++i)
    if (kRefugeeStates[i] == s) return i;
  return 0;
}
}  // namespace

int RefugeeNpc::TriggerId(ERefugeeState s) const { return _aniKey[IndexOf(s)]; }

void RefugeeNpc::PrefabAwake() {
  CharacterType = ECharacterType::Refugee;
  CharacterNpc::PrefabAwake();
  CharacterCamp = ECharacterCamp::Amicable;
  CharacterType = ECharacterType::Refugee;
  if (Ani) {
    for (size_t i = 0; i < std::size(kRefugeeStates); ++i) _aniKey[i] = Ani->paramId(RefugeeStateName(kRefugeeStates[i]));
    WinBlend = Ani->paramId("WinBlend");
    Ani->addEventListener([this](const std::string& op, int) {
      if (op == "EnterIdle") EnterIdle();
    });
    BindRefugeeFsm(*this, *Ani);
  }
}

void RefugeeNpc::PrefabEnable() {
  CharacterNpc::PrefabEnable();
  // Without stage data the first refugee id is used, which also gives skin 0 below; a missing row
  // leaves CharacterData null and health at 100.
  const int32_t id = EditorStageObjData ? EditorStageObjData->id : DtZombie::FirstRefugeeId;
  CharacterData = nullptr;
  if (DtZombie::IsRead()) {
    const auto& data = DtZombie::Data();
    if (auto it = data.find(id); it != data.end()) CharacterData = &it->second;
  }
  CurHp = CharacterData ? CharacterData->hp : 100;
  GuardPos = node().position();
  LookEnemy = nullptr;
  CurAniState = ERefugeeState::Non;
  if (_figure) {
    _figure->ShowSkin(id - DtZombie::FirstRefugeeId);
    _figure->SetBodyScale(engine::Random::range(0.95f, 1.05f));
    tfHeadLock = _figure->HeadLock();
  }
  RegisterTargetColliders();
}

void RefugeeNpc::PrefabDisable() { CharacterNpc::PrefabDisable(); }

void RefugeeNpc::SetFsmTrigger(ERefugeeState state) {
  CurAniState = state;
  if (Ani) Ani->setTrigger(TriggerId(state));
}

void RefugeeNpc::SetFsm(ERefugeeState state) {
  // Terrified and Hit are the states whose handlers call LookAtEnemy; in the others the head is
  // levelled, or it would keep its last tilt.
  if (_figure && state != ERefugeeState::Terrified && state != ERefugeeState::Hit) _figure->SetLookPitch(0.f);
  if (state != ERefugeeState::Walk && state != ERefugeeState::Run)
    SetAgentStopState(true);
  else
    SetAgentStopState(false);
  CurAniState = state;
}

void RefugeeNpc::SetNavMoveType(ENavMoveType type) {
  const ERefugeeState s = type == ENavMoveType::Run ? ERefugeeState::Run : ERefugeeState::Walk;
  if (Ani) Ani->setFloat("MoveScale", type == ENavMoveType::Run ? RunSpeed() / 3.5f : WalkSpeed() / 1.6f);
  // Skipping the trigger when the state already matches lets a renewed task change MoveScale
  // without restarting the animation.
  if (CurAniState != s) SetFsmTrigger(s);
}

bool RefugeeNpc::TryFoundRival() {
  if (!BattleContext::IsBattling()) return false;
  // A search overwrites LookEnemy, even with null; outside battle the old value stays although the
  // answer is false.
  LookEnemy = CharacterMsg::GetNearestZombie(node().position(), sightRadius);
  return LookEnemy != nullptr;
}

void RefugeeNpc::LookAtEnemy() {
  if (!LookEnemy || LookEnemy->IsDead) return;
  // The body turns on the ground; the head looks up at a zombie on a roof or down into a ditch.
  engine::Node* head = LookEnemy->GetLookTf(EHitBodyPartType::Head);
  engine::Node* myHead = GetLookTf(EHitBodyPartType::Head);
  const engine::Vec3 target = head ? head->position() : LookEnemy->node().position();
  const engine::Vec3 eye = myHead ? myHead->position() : node().position();
  TurnTowards(target, 4.8f);
  if (!_figure) return;
  const engine::Vec3 d = target - eye;
  const float horizontal = std::hypot(d.x, d.z);
  // Negative pitch looks up: a head 1 higher and 1 away gives -45 degrees.
  const float want = -glm::degrees(std::atan2(d.y, std::max(horizontal, 1e-4f)));
  // At 1/60 s t is 0.08, so a pitch of 0 heading for -45 moves to -3.6; the cap at 1 stops a frame
  // longer than about 0.21 s from overshooting.
  const float t = std::clamp(engine::Time::deltaTime() * 4.8f, 0.f, 1.f);
  _figure->SetLookPitch(_figure->LookPitch() + (std::clamp(want, -70.f, 70.f) - _figure->LookPitch()) * t);
}

void RefugeeNpc::SetWinAniBlend(int index) {
  if (Ani) Ani->setFloat(WinBlend, static_cast<float>(index));
}

void RefugeeNpc::EnterIdle() {
  if (!UiCharacterHeadPanel && CreateHeadPanelHook) CreateHeadPanelHook(*this);
}

void RefugeeNpc::CreateUiHeadPanel() { EnterIdle(); }

void RefugeeNpc::TurnToCamera() {
  const engine::Vec3 cam = CameraPosHook ? CameraPosHook() : CharacterMsg::PlayerPos();
  TurnTowards(cam, 6.8f);
}

void RefugeeNpc::EsGameBattling() {
  if (BattleContext::Mode() == EGameModeType::RefugeeSiege)
    MoveTaskDrive->SetTask(EMoveTaskType::EnterCity, GameSceneMsg::GetNearExitPos(&node()), ENavMoveType::Walk);
}

void RefugeeNpc::EsGameStop() {
  if (!IsDead) SetFsmTrigger(ERefugeeState::Win);
}

// The current task is left alone, so entering Idle afterwards resumes the walk.
void RefugeeNpc::CharacterHit() {
  VibrationMsg::Play(EVibrationType::GunHit);
  KickOff(2.3f);
  SetFsmTrigger(ERefugeeState::Hit);
}

void RefugeeNpc::CharacterDeath() {
  CharacterNpc::CharacterDeath();
  SetFsmTrigger(ERefugeeState::Death);
}
