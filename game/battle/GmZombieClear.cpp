#include "game/battle/GmZombieClear.h"

void GmZombieClear::GetLookAtTf() {
  // A win looks at the last zombie killed; a loss at the player's killer.
  SetLook(_stopBattleTf, false, BattleWin ? ELookAtType::DeathZombie : ELookAtType::PlayerDeath);
}
