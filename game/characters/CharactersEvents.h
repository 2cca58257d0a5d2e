// Bus payloads and records of the characters: the per-battle death tallies, and what the
// registry queues to create for a stage.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/EventData.h"
#include "game/core/EventPayload.h"
#include "game/core/OrderedMap.h"
#include "game/data/StageSo.h"
#include "game/pool/IPrefabCreateData.h"

// EdBattleDeathData (the deaths of a battle by data id) is in game/battle/BattleEvents.h.

class CharacterNpc;

// A character announces itself when it is put into use and when it dies (the payload is the
// character itself).
HG_EVENT_PAYLOAD(CharacterBirth, CharacterNpc);
HG_EVENT_PAYLOAD(CharacterDeath, CharacterNpc);
HG_EVENT_NO_PAYLOAD(SyncZombieNum);
HG_EVENT_PAYLOAD(SyncRefugeeNum, EventInt);  // the refugees still alive

enum class ELoadObjType : int32_t { Zombie = 0, Refugee = 1, StageItem = 2 };

// One object a stage load will create: its template key, its placement (the creation data)
// and what kind of object it is.
struct LoadCharacterData {
  std::string PrefabName;
  std::shared_ptr<const EditorStageObjData> Data;
  ELoadObjType LoadObjType = ELoadObjType::Zombie;
};

// The creation data of an object placed by a stage record (characters, spawn points, stage
// items): the record itself, which may be a SpawnInfo.
struct StageObjCreateData : IPrefabCreateData {
  explicit StageObjCreateData(std::shared_ptr<const EditorStageObjData> record) : Record(std::move(record)) {}
  std::shared_ptr<const EditorStageObjData> Record;
};
