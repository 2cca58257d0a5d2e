// CharacterBase: what the player, zombies and refugees share: a battle-wide Uid, hit points,
// death, the last attacker, and the damage intake every weapon, blow and blast goes through.
// It follows the game's battle states (Battling, BattleEnd, BattleClear) through its own
// bus registrations while it is in use.
#pragma once
#include <cstdint>

#include "game/characters/EHitBodyPartType.h"
#include "game/characters/IAttack.h"
#include "game/core/EventData.h"
#include "game/pool/PrefabObj.h"

class CharacterBase : public PrefabObj, public IAttack, public IEventData {
 public:
  const char* typeName() const override { return "CharacterBase"; }

  int32_t Uid = 0;
  bool IsDead = false;
  int32_t CurHp = 0;
  bool IsHeadDeath = false;
  IAttack* Attacker = nullptr;

  // Damage from `attack` on a body part: ignored once dead; negative damage counts as 0;
  // hit points never drop below 0 and stay put while invincible. Above 0 the character
  // reacts to the hit, at 0 it dies (a head death when the part is the head).
  virtual void UnderAttack(IAttack* attack, EHitBodyPartType targetType, int damageValue);
  bool Invincible() const { return _invincibleState; }
  void SetInvincible(bool on) { _invincibleState = on; }

  engine::Node* GetLookTf(EHitBodyPartType part) override {
    (void)part;
    return nullptr;
  }
  engine::Node* RootNode() override { return &node(); }

 protected:
  void PrefabEvent() override;
  virtual void EsGameBattling() {}
  virtual void EsGameStop() {}
  virtual void EsGameBattleClear() {}
  virtual void CharacterDeath() {}
  // Plays the hit vibration.
  virtual void CharacterHit();

  bool _invincibleState = false;
};
