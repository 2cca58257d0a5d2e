/*
 * Turns a hit on a character into lost hit points and then a reaction or a death, and subscribes
 * its handlers to the battle's start, end and clearing.
 */
#include "game/characters/CharacterBase.h"

#include <algorithm>

#include "game/flow/FlowEvents.h"
#include "game/settings/VibrationMsg.h"

void CharacterBase::PrefabEvent() {
  AddEvent<EGameEvent::GameFsmBattling, &CharacterBase::EsGameBattling>(this);
  AddEvent<EGameEvent::GameFsmBattleEnd, &CharacterBase::EsGameStop>(this);
  AddEvent<EGameEvent::GameFsmBattleClear, &CharacterBase::EsGameBattleClear>(this);
}

void CharacterBase::UnderAttack(IAttack* attack, EHitBodyPartType targetType, int damageValue) {
  if (IsDead) return;
  Attacker = attack;
  if (!_invincibleState) CurHp = std::max(0, CurHp - std::max(0, damageValue));
  if (CurHp > 0) {
    CharacterHit();
  } else {
    // Both flags are set before CharacterDeath runs, so an override can read them.
    IsDead = true;
    IsHeadDeath = targetType == EHitBodyPartType::Head;
    CharacterDeath();
  }
}

void CharacterBase::CharacterHit() { VibrationMsg::Play(EVibrationType::GunHit); }
