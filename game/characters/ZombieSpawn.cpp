/*
 * Places a spawn point from its creation record whenever it is enabled.
 */
#include "game/characters/ZombieSpawn.h"

#include "engine/scene/Node.h"
#include "game/characters/CharactersEvents.h"

void ZombieSpawn::PrefabEnable() {
  const auto* data = CreateDataAs<StageObjCreateData>();
  if (!data || !data->Record) return;
  node().setPosition(data->Record->birthPos);
  node().setRotation(data->Record->birthRotation);
  // Runs last so that BirthPos replaces birthPos; the rotation set above stays.
  if (const auto* info = dynamic_cast<const SpawnInfo*>(data->Record.get())) {
    editorId = info->Id;
    node().setPosition(info->BirthPos);
    zombieCount = info->Count;
    birthTime = info->BirthTime;
  }
}
