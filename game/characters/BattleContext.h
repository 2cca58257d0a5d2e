// BattleContext: what character behaviour asks about the battle being played: the game
// mode, the stage level, the mission's weapon type and whether the game is in Battling.
// They come from the mission model and the game state machine; a tool or a test can pin them
// (Pin) to drive characters without the whole flow.
#pragma once
#include <cstdint>
#include <optional>

#include "game/battle/EGameModeType.h"
#include "game/weapons/EWeaponType.h"

class BattleContext {
 public:
  static EGameModeType Mode();
  static int32_t Level();
  static EWeaponType Weapon();
  static bool IsBattling();

  // Whether the battle that just ended was won (the game mode sets it before BattleEnd).
  static inline bool BattleWin = false;

  struct Pinned {
    std::optional<EGameModeType> mode;
    std::optional<int32_t> level;
    std::optional<EWeaponType> weapon;
    std::optional<bool> battling;
  };
  static void Pin(const Pinned& p) { _pinned = p; }
  static void Unpin() { _pinned = Pinned{}; }

 private:
  static inline Pinned _pinned;
};
