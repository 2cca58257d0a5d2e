// The battle folder's template component types: the four game modes GmZombieClear,
// GmZombieSiege, GmRefugeeSiege and GmProtectRefugee (no parameters; templates
// "pkLgcGm" + the mode's name).
#pragma once

void RegisterBattleComponentTypes();
