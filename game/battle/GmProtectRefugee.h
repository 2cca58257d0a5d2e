// GmProtectRefugee: refugees hold their ground while zombies close in on them; won when every
// zombie is dead, lost when a refugee dies.
#pragma once
#include "game/battle/GameModeBase.h"

class GmProtectRefugee : public GameModeBase {
 public:
  const char* typeName() const override { return "GmProtectRefugee"; }
  void GetLookAtTf() override;
};
