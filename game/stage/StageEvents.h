// Bus ids of the stage: items placed by a stage announce themselves, exits give their place.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"

class StageItemObjBase;

HG_EVENT_PAYLOAD(CreateStageItem, StageItemObjBase);  // the item itself
HG_EVENT_PAYLOAD(SyncExitDoorPos, EventVector3);      // an exit's world position

class CharacterNpc;
struct SceneCameraInfo;

// The stage's camera background colour (the environment sends it when a scene is in place).
HG_EVENT_PAYLOAD(SyncMainCameraColor, SceneCameraInfo);
// A character reached the safe house (the payload is the character).
HG_EVENT_PAYLOAD(ZombieEnterSafeHouse, CharacterNpc);
HG_EVENT_PAYLOAD(RefugeeEnterSafeHouse, CharacterNpc);
