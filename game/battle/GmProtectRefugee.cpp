/*
 * Shares the refugee siege's end view; winning and losing come from GameModeBase.
 */
#include "game/battle/GmProtectRefugee.h"

#include "game/battle/GmRefugeeSiege.h"

void GmProtectRefugee::GetLookAtTf() { GmRefugeeSiege::RefugeeLookAt(); }
