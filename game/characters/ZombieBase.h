// ZombieBase: a zombie's behaviour over its animation state machine (states and triggers
// are EZombieAniState). What it hunts depends on the game mode: the stage's birth points or
// markers around the player (ZombieClear), the nearest exit (ZombieSiege) or the refugees
// (RefugeeSiege, RefugeeProtect); alarms send it running to them. It strikes its locked
// target from 5.1 (the player) or 1.38 (anyone else), measured horizontally; the blow lands
// on the attack animation's "AniAttackHit" event.
#pragma once
#include <array>

#include "game/characters/CharacterNpc.h"
#include "game/characters/EZombieAniState.h"
#include "game/characters/IAlarm.h"

class ZombieBase : public CharacterNpc, public IAlarm {
 public:
  const char* typeName() const override { return "ZombieBase"; }

  static constexpr float AttackPlayerDic = 5.1f;
  static constexpr float AttackRefugeDic = 1.38f;
  // Animation parameter id of "WalkIndex" (the walk style 0..3).
  static inline int WalkIndex = -1;

  EZombieAniState CurAniState = EZombieAniState::EnterIdle;
  const DtZombieData* ZombieData = nullptr;
  CharacterBase* LockAttackTarget = nullptr;
  float attackDic = AttackRefugeDic;
  engine::Vec3 v3AttackPos{0.f};
  engine::Vec3 _lookPos{0.f};
  engine::Vec3 _playerPos{0.f};

  // Sets the state's trigger (refused once dead).
  void SetFsmTrigger(EZombieAniState state);
  // Entering a state: stops the agent unless walking or running.
  void SetFsm(EZombieAniState state);
  void SetNavMoveType(ENavMoveType type) override;
  void AlarmTraceToPos(const engine::Vec3& position) override;
  // The blow of the attack animation.
  void AniAttackHit();
  bool CheckAttackDic();
  bool TryFoundCharacter();
  void FollowPlayer();
  void FollowRefugee(ENavMoveType moveType);
  static ENavMoveType GetZombieMoveType();
  static ENavMoveType GetZombieMoveType(int32_t level, int draw);
  void LookAtRefugee();
  void LookAtPlayer();
  std::string CharacterName() const override { return ZombieData ? ZombieData->name : std::string(); }
  void EnterInit() override;
  void EnterIdle() override;
  // Mode-dependent first task once the battle runs (the EnterIdle update path).
  void ArmBattleTask();

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void EsGameBattling() override;
  void EsGameStop() override;
  void CharacterHit() override;
  void CharacterDeath() override;

  // The ids of the ten triggers in the graph in use.
  std::array<int, 10> _aniKey{};
  GamePrefabObject* _marker = nullptr;
  int TriggerId(EZombieAniState s) const;
};
