// EBattleEndType: why a battle ended. The first two are wins.
#pragma once
#include <cstdint>

enum class EBattleEndType : int32_t {
  WinRefugeHouse = 0,
  WinZombieAllDeath = 1,
  FailedPlayerDeath = 2,
  FailedRefugeDeath = 3,
  FailedZombieHouse = 4,
};
