// GmZombieClear: clear every zombie; lost when the player dies.
#pragma once
#include "game/battle/GameModeBase.h"

class GmZombieClear : public GameModeBase {
 public:
  const char* typeName() const override { return "GmZombieClear"; }
  void GetLookAtTf() override;
};
