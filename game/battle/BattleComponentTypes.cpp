/*
 * Ties each game mode class to the name by which a template asks for it. The strings are matched
 * against template content, so renaming one here means changing the templates too.
 */
#include "game/battle/BattleComponentTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/GmProtectRefugee.h"
#include "game/battle/GmRefugeeSiege.h"
#include "game/battle/GmZombieClear.h"
#include "game/battle/GmZombieSiege.h"

void RegisterBattleComponentTypes() {
  engine::ComponentRegistry::addSimple<GmZombieClear>("GmZombieClear");
  engine::ComponentRegistry::addSimple<GmZombieSiege>("GmZombieSiege");
  engine::ComponentRegistry::addSimple<GmRefugeeSiege>("GmRefugeeSiege");
  engine::ComponentRegistry::addSimple<GmProtectRefugee>("GmProtectRefugee");
}
