/*
 * Runs a zombie through one pooled life: enabling resets it, battle events and searches arm tasks
 * in MoveTaskDrive, and the attack animation's event delivers the blow. LockAttackTarget decides
 * reach and who is struck, while the FollowEnemy slot decides where the zombie goes; the methods
 * that arm that slot set both, and they must stay in step. Once CurAniState is Death,
 * SetFsmTrigger refuses further triggers.
 */
#include "game/characters/ZombieBase.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "game/characters/BattleContext.h"
#include "game/characters/CharacterMsg.h"
#include "game/characters/CharactersEvents.h"
#include "game/core/MainTaskProcessor.h"
#include "game/flow/GameFsm.h"
#include "game/pool/GamePrefabObject.h"
#include "game/pool/PoolItemMsg.h"
#include "game/settings/VibrationMsg.h"
#include "game/stage/GameSceneMsg.h"

namespace {
size_t IndexOf(EZombieAniState s) {
  for (size_t i = 0; i < std::size(kZombieAniStates); ++i)
    if (kZombieAniStates[i] == s) return i;
  return 0;
}

// Returns null when the table is unread or empty. A negative id, such as the -1 of a zombie
// without stage data, is looked up as 0.
const DtZombieData* RowOf(int32_t id) {
  if (!DtZombie::IsRead() || DtZombie::Data().empty()) return nullptr;
  if (id < 0) id = 0;
  const auto& data = DtZombie::Data();
  if (auto it = data.find(id); it != data.end()) return &it->second;
  // A kind without a row (the table lacks the common walker): the first zombie row stands in.
  for (const auto& [rowId, row] : data)
    if (DtZombie::IsZombieId(rowId)) return &row;
  return &data.begin()->second;
}
}  // namespace

int ZombieBase::TriggerId(EZombieAniState s) const { return _aniKey[IndexOf(s)]; }

void ZombieBase::PrefabAwake() {
  CharacterNpc::PrefabAwake();
  CharacterCamp = ECharacterCamp::Rival;
  if (Ani) {
    for (size_t i = 0; i < std::size(kZombieAniStates); ++i) _aniKey[i] = Ani->paramId(ZombieAniStateName(kZombieAniStates[i]));
    WalkIndex = Ani->paramId("WalkIndex");
    Ani->addEventListener([this](const std::string& op, int) {
      if (op == "AniAttackHit") AniAttackHit();
    });
  }
}

void ZombieBase::PrefabEnable() {
  CharacterNpc::PrefabEnable();
  const int32_t id = EditorStageObjData ? EditorStageObjData->id : -1;
  ZombieData = RowOf(id);
  CharacterData = ZombieData;
  CurHp = 100;
  GuardPos = node().position();
  LockAttackTarget = nullptr;
  // Written directly, as SetFsmTrigger would refuse to leave the Death of the previous life.
  CurAniState = EZombieAniState::EnterIdle;
  if (Ani) Ani->setFloat(WalkIndex, static_cast<float>(engine::Random::rangeIntInclusive(0, 3)));
}

void ZombieBase::PrefabDisable() {
  CharacterNpc::PrefabDisable();
  _marker = nullptr;
}

void ZombieBase::SetFsmTrigger(EZombieAniState state) {
  if (CurAniState == EZombieAniState::Death) return;
  CurAniState = state;
  if (Ani) Ani->setTrigger(TriggerId(state));
}

void ZombieBase::SetFsm(EZombieAniState state) {
  // Walking and running need a moving agent: the stop set by the standing states is lifted.
  if (state != EZombieAniState::Walk && state != EZombieAniState::Run)
    SetAgentStopState(true);
  else
    SetAgentStopState(false);
  CurAniState = state;
}

void ZombieBase::SetNavMoveType(ENavMoveType type) {
  const EZombieAniState s = type == ENavMoveType::Run ? EZombieAniState::Run : EZombieAniState::Walk;
  if (Ani) {
    // The clip keeps pace with the ground: walk clips stride 1 unit a second, runs 3.5.
    const float speed = type == ENavMoveType::Run ? RunSpeed() : WalkSpeed();
    Ani->setFloat("MoveScale", type == ENavMoveType::Run ? speed / 3.5f : speed / 1.f);
  }
  if (CurAniState != s) SetFsmTrigger(s);
}

void ZombieBase::AlarmTraceToPos(const engine::Vec3& position) {
  // There is one Waring slot, so a newer alarm replaces the older position; unless that task is
  // already current, a state handler still has to pick it.
  MoveTaskDrive->SetTask(EMoveTaskType::Waring, position, ENavMoveType::Run);
}

void ZombieBase::AniAttackHit() {
  // Reach is not measured at the blow; a zombie without a data row deals 0.
  if (LockAttackTarget && !LockAttackTarget->IsDead)
    LockAttackTarget->UnderAttack(this, EHitBodyPartType::Body, ZombieData ? ZombieData->atn : 0);
}

// Leaves the reach and the target's position in attackDic and v3AttackPos, untouched when there is
// no living target. At a distance of 3 the player is in reach (5.1) and a refugee is not (1.38).
bool ZombieBase::CheckAttackDic() {
  if (!LockAttackTarget || LockAttackTarget->IsDead) return false;
  attackDic = LockAttackTarget == CharacterMsg::Player ? AttackPlayerDic : AttackRefugeDic;
  v3AttackPos = LockAttackTarget->node().position();
  return FlatDistanceTo(v3AttackPos) <= attackDic;
}

// Looks for refugees within sightRadius, not for the player. A failed search leaves the locked
// target and the armed task as they were.
bool ZombieBase::TryFoundCharacter() {
  if (!BattleContext::IsBattling()) return false;
  CharacterNpc* r = CharacterMsg::GetNearestRefugee(node().position(), sightRadius);
  if (!r) return false;
  LockAttackTarget = r;
  MoveTaskDrive->SetTask(EMoveTaskType::FollowEnemy, &r->node(), ENavMoveType::Run);
  return true;
}

ENavMoveType ZombieBase::GetZombieMoveType(int32_t level, int draw) {
  double c = level * 0.1;
  if (c >= 9) c = 7;
  return c > draw ? ENavMoveType::Run : ENavMoveType::Walk;
}

ENavMoveType ZombieBase::GetZombieMoveType() { return GetZombieMoveType(BattleContext::Level(), engine::Random::rangeIntInclusive(0, 9)); }

void ZombieBase::FollowPlayer() {
  const engine::Vec3 p = CharacterMsg::GetAttackPos();
  // May run later, when the pool delivers the marker, hence the check for a zombie gone or dead by
  // then. The zombie heads for the marker but locks the player, so CheckAttackDic measures to the
  // player and not to the marker.
  auto arm = [this, p](PrefabObject* marker) {
    if (!IsActive || IsDead) return;
    marker->node().setPosition(p);
    LockAttackTarget = CharacterMsg::Player;
    MoveTaskDrive->SetTask(EMoveTaskType::FollowEnemy, &marker->node(), GetZombieMoveType());
  };
  // One marker per zombie life: a second call moves it.
  if (_marker && _marker->IsLoaded() && _marker->PrefabBase->IsActive) {
    arm(_marker->PrefabBase);
    return;
  }
  _marker = PoolItemMsg::GetObj("pkBirthTag", GameFsm::SceneTf(), CurGamePrefab, nullptr, arm);
}

void ZombieBase::FollowRefugee(ENavMoveType moveType) {
  const float delay = engine::Random::range(0.f, 4.f);
  const int32_t uid = Uid;
  MainTaskProcessor::AppendOneAction(
      [this, uid, moveType] {
        // Up to 4 seconds have passed: a changed Uid tells that the object now serves another
        // life, and the nearest refugee is looked up now rather than when the action was queued.
        if (!IsActive || IsDead || Uid != uid || !BattleContext::IsBattling()) return;
        CharacterNpc* r = CharacterMsg::GetNearestRefugee(node().position());
        if (!r) return;
        LockAttackTarget = r;
        MoveTaskDrive->SetTask(EMoveTaskType::FollowEnemy, &r->node(), moveType);
      },
      delay);
}

void ZombieBase::LookAtRefugee() {
  if (LockAttackTarget) TurnTowards(LockAttackTarget->node().position(), 4.8f);
}

void ZombieBase::LookAtPlayer() { TurnTowards(CharacterMsg::PlayerPos(), 4.8f); }

void ZombieBase::EnterInit() {
  CharacterNpc::EnterInit();
  // Patrol is the least urgent slot, so another armed task is picked before it.
  MoveTaskDrive->SetTask(EMoveTaskType::Patrol, GetPatrolPos(), ENavMoveType::Walk);
}

void ZombieBase::EnterIdle() {
  SetFsmTrigger(EZombieAniState::Idle);
  if (!UiCharacterHeadPanel && CreateHeadPanelHook) CreateHeadPanelHook(*this);
}

void ZombieBase::ArmBattleTask() {
  switch (BattleContext::Mode()) {
    case EGameModeType::ZombieClear:
      if (BattleContext::Weapon() == EWeaponType::AssaultRifle)
        FollowPlayer();
      else
        MoveTaskDrive->SetTask(EMoveTaskType::EnterCity, CharacterMsg::GetRandomZombiePos(), ENavMoveType::Walk);
      break;
    case EGameModeType::ZombieSiege:
      MoveTaskDrive->SetTask(EMoveTaskType::EnterCity, GameSceneMsg::GetNearExitPos(&node()), GetZombieMoveType());
      break;
    case EGameModeType::RefugeeSiege:
    case EGameModeType::RefugeeProtect: FollowRefugee(GetZombieMoveType()); break;
    default: throw std::out_of_range("ZombieBase: game mode outside 1..4");
  }
}

// Writes the same slots as ArmBattleTask, so whichever is applied last decides target and gait.
// Apart from FollowPlayer the gait here is fixed, not drawn: in RefugeeProtect level 100 walks and
// level 101 runs.
void ZombieBase::EsGameBattling() {
  switch (BattleContext::Mode()) {
    case EGameModeType::ZombieClear:
      if (BattleContext::Weapon() == EWeaponType::AssaultRifle) FollowPlayer();
      break;
    case EGameModeType::ZombieSiege:
      MoveTaskDrive->SetTask(EMoveTaskType::EnterCity, GameSceneMsg::GetNearExitPos(&node()), ENavMoveType::Walk);
      break;
    case EGameModeType::RefugeeSiege: FollowRefugee(ENavMoveType::Walk); break;
    case EGameModeType::RefugeeProtect: FollowRefugee(BattleContext::Level() > 100 ? ENavMoveType::Run : ENavMoveType::Walk); break;
    default: throw std::out_of_range("ZombieBase: game mode outside 1..4");
  }
}

void ZombieBase::EsGameStop() {
  if (IsDead) return;
  if (BattleContext::BattleWin) {
    // The order matters: clearing after arming would drop the walk back to GuardPos, and a Waring
    // or FollowEnemy task left armed would outrank it.
    MoveTaskDrive->TaskClear();
    MoveTaskDrive->SetTask(EMoveTaskType::EnterCity, GuardPos, ENavMoveType::Walk);
  } else {
    GuardPos = node().position();
  }
}

void ZombieBase::CharacterHit() {
  CharacterNpc::CharacterHit();
  SetFsmTrigger(EZombieAniState::Hit);
}

void ZombieBase::CharacterDeath() {
  CharacterNpc::CharacterDeath();
  // From here SetFsmTrigger ignores further requests, so a late Hit cannot replace Death.
  SetFsmTrigger(EZombieAniState::Death);
}
