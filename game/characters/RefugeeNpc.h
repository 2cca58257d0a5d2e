// RefugeeNpc: a refugee's behaviour over its animation state machine (ERefugeeState). In
// RefugeeSiege it walks to the nearest exit, in RefugeeProtect it holds its ground and looks
// around; a zombie within its sight makes it freeze and stare at it until none is near; a hit
// makes it cry "Oh No!", its death ("On No !") ends the battle; at the battle's end every
// living refugee celebrates towards the player's camera. Its figure is chosen by its data id.
#pragma once
#include <array>

#include "game/characters/CharacterNpc.h"
#include "game/characters/ERefugeeState.h"

class RefugeeNpc : public CharacterNpc {
 public:
  const char* typeName() const override { return "RefugeeNpc"; }
  static inline int WinBlend = -1;

  ERefugeeState CurAniState = ERefugeeState::Non;
  CharacterNpc* LookEnemy = nullptr;

  void SetFsmTrigger(ERefugeeState state);
  void SetFsm(ERefugeeState state);
  void SetNavMoveType(ENavMoveType type) override;
  bool TryFoundRival();
  void LookAtEnemy();
  void SetWinAniBlend(int index);
  void EnterIdle() override;
  void CreateUiHeadPanel() override;
  std::string CharacterName() const override { return "------------------------"; }
  void SetSkinned(int id) override { (void)id; }
  // Turns towards the player's camera, heights ignored (the celebrations).
  void TurnToCamera();
  // Where the player's camera is (set by the cameras; default: the player's position).
  static inline std::function<engine::Vec3()> CameraPosHook;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void EsGameBattling() override;
  void EsGameStop() override;
  void CharacterHit() override;
  void CharacterDeath() override;
  bool RemovesPanelAtDeath() const override { return false; }
  int TriggerId(ERefugeeState s) const;
  std::array<int, 10> _aniKey{};
};

// The second refugee template class; it adds nothing.
class RefugeeZero : public RefugeeNpc {
 public:
  const char* typeName() const override { return "RefugeeZero"; }
};
