// GameFsmBattleEnter: handler of the game state BattleEnter: head panels on, the loading cover
// away, a due tutorial guide (the battle goes on once the card is closed and the player is
// back at the stage's position), the mission's new gun, the battle screen and the weapon's
// take-out; then it waits for the player's first press on the aim area, which starts Battling.
#pragma once
#include "game/flow/GameFsmBase.h"

struct DtGunData;

class GameFsmBattleEnter : public GameFsmBase {
 public:
  GameFsmBattleEnter() { SelfState = EGameFsmState::BattleEnter; }
  void OnCreate() override;

  static void Next();
  // Adds and saves the gun the current mission gives when the player does not own it yet.
  static bool TryGetNewGun();
  static void BattleEnter();
  static const DtGunData* NewGunData() { return _newGunData; }

 protected:
  void OnEnter() override;

 private:
  static inline const DtGunData* _newGunData = nullptr;
};
