// PlayerController: the player, a character that never walks. It stands on the stage's
// firing position (or in the hub), holds the battle's weapon on its rotating arm, keeps its
// hit points and reports hits and death, answers where zombies should strike it, and moves
// only when told to: a scripted slide to the birth point or to the end-of-battle viewpoint.
#pragma once
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/characters/CharacterBase.h"
#include "game/core/EventData.h"
#include "game/weapons/WeaponsEvents.h"

class PlayerRotation;
class WeaponControllerBase;

class PlayerController : public CharacterBase {
 public:
  const char* typeName() const override { return "PlayerController"; }
  static constexpr int MaxHp = 100;

  PlayerRotation* playerRotation = nullptr;  // the arm (authored)

  static PlayerController* Player() { return _player; }
  static engine::Node* TfPlayer() { return _tfPlayer; }
  static engine::Node* ArmRoot() { return _armRoot; }
  engine::Vec3 v3Pos() const { return node().position(); }
  // The weapon the last switch request handed out (none before the first battle).
  WeaponControllerBase* CurWeapon() const { return _weapon; }

  // Takes the battle's weapon "pkGun<id>" from the item pool under the arm.
  void EsSwitchWeapon(const EdSwitchWeapon& data);
  // Slides the player to a local position; a running slide is stopped without its callback.
  void EsPlayerMove(const EdPlayerMove& e);
  void ResetTf();
  // A point 4 units from the player, at a yaw drawn inside the stage's bounds less 28
  // degrees on each side: where a zombie stands to strike.
  static engine::Vec3 GetAttackPos();

  engine::Node* GetLookTf(EHitBodyPartType) override { return &node(); }
  engine::Node* Transform() { return &node(); }

 protected:
  void onCreate() override;
  void onDestroy() override;
  void CharacterHit() override;
  void CharacterDeath() override;

 private:
  void EsGameFsmRefuges() { ResetTf(); }
  void EsGameFsmLoadStage();
  void EsSyncPlayerBirthInfo();
  void EsGameFsmBattleClear();
  static inline PlayerController* _player = nullptr;
  static inline engine::Node* _tfPlayer = nullptr;
  static inline engine::Node* _armRoot = nullptr;
  WeaponControllerBase* _weapon = nullptr;
  uint64_t _switchRequest = 0;
  engine::Tween _moveTween;
};
