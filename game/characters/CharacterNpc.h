// CharacterNpc: the base of zombies and refugees. It owns the character's movement tasks,
// animation state machine, navigation agent, hit zones (Head, Body and Lock are kept for
// looking at) and head panel; it registers its birth and death on the bus, places itself on
// its stage record, and turns damage into a damage number, a hit reaction or a death.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Math.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/ECharacterCamp.h"
#include "game/characters/ECharacterType.h"
#include "game/characters/ICharacterHeadPanel.h"
#include "game/characters/MoveTaskDrive.h"
#include "game/data/DtZombie.h"
#include "game/data/StageSo.h"

namespace engine {
class Animator;
class NavAgent;
class BoxCollider;
}  // namespace engine
class TargetMeshCollider;
class CharacterFigure;

class CharacterNpc : public CharacterBase {
 public:
  const char* typeName() const override { return "CharacterNpc"; }

  // Animation parameter ids of "DeathType" (float) and "IsDeath" (bool) in the graph in use.
  static inline int DeathAniKey = -1;
  static inline int DeathKey = -1;

  // Patrol points (GetPatrolPos) are drawn in the square of half side patrolRadius round
  // GuardPos, then moved to the nearest walkable point within patrolRadius of the draw.
  static constexpr float kPatrolRadius = 6.f;
  float patrolRadius = kPatrolRadius;
  engine::Vec3 GuardPos{0.f};
  float sightRadius = 4.f;
  engine::Node* tfHeadLock = nullptr;
  std::unique_ptr<::MoveTaskDrive> MoveTaskDrive;
  engine::Animator* Ani = nullptr;
  engine::NavAgent* Agent = nullptr;
  ECharacterCamp CharacterCamp = ECharacterCamp::Rival;
  ECharacterType CharacterType = ECharacterType::Non;
  const DtZombieData* CharacterData = nullptr;
  TargetMeshCollider* HeadCollider = nullptr;
  ICharacterHeadPanel* UiCharacterHeadPanel = nullptr;
  std::shared_ptr<const ::EditorStageObjData> EditorStageObjData;

  float PatrolRadius() const { return patrolRadius; }
  float WalkSpeed() const { return CharacterData ? CharacterData->spd1 : 0.f; }
  float RunSpeed() const { return CharacterData ? CharacterData->spd2 : 0.f; }
  int32_t CharacterID() const { return CharacterData ? CharacterData->id : 0; }
  std::string CharacterDescribe() const { return CharacterData ? CharacterData->des1 : std::string(); }
  std::string CharacterProfession() const { return CharacterData ? CharacterData->profession : std::string(); }
  std::string RoleCharacterName() const { return CharacterData ? CharacterData->name : std::string(); }

  engine::Node* GetLookTf(EHitBodyPartType part) override;
  engine::Node* RootNode() override { return &node(); }
  void UnderAttack(IAttack* attack, EHitBodyPartType targetType, int damageValue) override;

  virtual std::string CharacterName() const { return RoleCharacterName(); }
  virtual void EnterInit();
  virtual void CreateUiHeadPanel() {}
  virtual void SetSkinned(int id) { (void)id; }
  virtual void EditorSetSkinned(int id) { SetSkinned(id); }
  virtual void SetNavMoveType(ENavMoveType type) { (void)type; }
  virtual void CurLog(const std::string& title, const std::string& log) {
    (void)title;
    (void)log;
  }
  virtual void EnterIdle() {}

  void SetAgentState(bool on);
  void SetAgentStopState(bool stopped);
  // Push-back away from the attacker (slightly upwards) at `speed`.
  void KickOff(float speed);
  void ShowTalk(const std::string& text);
  // One of the row's second and third talk lines, for `duration` seconds.
  void ShowTalk(float duration);
  void SetHeadPanelDescribe(bool show);
  void DestroyHeadPanel();
  // The head panel asks for it once it exists (the UI keeps the panel's own record).
  void SetHeadPanel(ICharacterHeadPanel* panel) { UiCharacterHeadPanel = panel; }
  // A point to patrol to around GuardPos, more than 4 from where the character stands, on
  // the navigation mesh; its own position when none is found.
  engine::Vec3 GetPatrolPos() const;
  // How far from GuardPos a patrol can take a character: a corner of the square, then the
  // radius again where an obstacle stands there (about 14.5 units at the default radius).
  static float PatrolReach(float radius = kPatrolRadius) { return radius * (1.41421356f + 1.f); }
  // Horizontal distance to a point.
  float FlatDistanceTo(const engine::Vec3& p) const;
  // Turns the root towards a point, heights ignored unless `withHeight`, by the fraction
  // frameTime × rate of the way (a spherical blend).
  void TurnTowards(const engine::Vec3& target, float rate, bool withHeight = false);
  CharacterFigure* Figure() const { return _figure; }
  engine::BoxCollider* BodyBlocker() const { return _boxCollider; }

  // Where the game shows damage numbers (set by the UI); none: no number.
  static inline std::function<void(bool isCritical, int damage, const engine::Vec3& pos)> CreateUiDamage;
  // Where the game makes head panels (set by the UI); none: characters carry no panel.
  static inline std::function<void(CharacterNpc& character)> CreateHeadPanelHook;

 protected:
  void PrefabAwake() override;
  void PrefabEnable() override;
  void PrefabDisable() override;
  void EsGameBattleClear() override;
  void CharacterHit() override;
  void CharacterDeath() override;
  // Whether the head panel goes at death (a refugee keeps it to say its last line; it goes
  // when the battle is cleared).
  virtual bool RemovesPanelAtDeath() const { return true; }
  // Registers the hit zones of the figure's visible skin (called again when the skin changes).
  void RegisterTargetColliders();

  TargetMeshCollider* _targetColliders[3] = {nullptr, nullptr, nullptr};  // Head, Body, Lock
  std::vector<TargetMeshCollider*> _zones;  // every skin's hit zones, found when it wakes
  engine::BoxCollider* _boxCollider = nullptr;
  CharacterFigure* _figure = nullptr;

  static inline int _characterUId = 0;
  friend class CharacterMsg;
};
