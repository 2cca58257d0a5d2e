// ELookAtType: what the view turns to at the end of a battle and at guide moments; the key
// of the configuration's stop distances and camera heights (LdConfig::GameOverLookAtInfos).
#pragma once
#include <cstdint>

enum class ELookAtType : int32_t {
  LiveZombie = 0,
  DeathZombie = 1,
  LiveRefugee = 2,
  DeathRefugee = 3,
  GuideZombie = 4,
  GuideItem = 5,
  GuideHeadShot = 6,
  Task = 7,
  PlayerDeath = 8,
};
