// GmZombieSiege: zombies walk to the exits; the first one to enter an exit loses the battle.
#pragma once
#include "engine/app/StaticReset.h"
#include "game/battle/GameModeBase.h"

class GmZombieSiege : public GameModeBase {
 public:
  const char* typeName() const override { return "GmZombieSiege"; }
  void GetLookAtTf() override;
  static IAttack* EnterZombie() { return _enterZombie; }
  static void ResetForTests() { _enterZombie = nullptr; }
  HG_STATIC_RESET(GmZombieSiege, ResetForTests);

 protected:
  void PrefabEvent() override;

 private:
  void EsZombieEnterSafeHouse(IEventData& data);
  static inline IAttack* _enterZombie = nullptr;
};
