// Bus ids and payloads of the hub: moving between rooms, the gate, the weapon on show.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"
#include "game/refuge/ERefugeBuild.h"

struct EdRefugeBuild : IEventData {
  explicit EdRefugeBuild(ERefugeBuild buildType) : BuildType(buildType) {}
  ERefugeBuild BuildType;
};

HG_EVENT_PAYLOAD(ChangeRefugeRoom, EdRefugeBuild);
HG_EVENT_NO_PAYLOAD(RefugeOpenGate);
HG_EVENT_NO_PAYLOAD(RefugeCloseGate);
HG_EVENT_PAYLOAD(SyncShowWeaponModel, EventInt);  // a weapon id
// The bestiary and the captive specimen in the creatures room.
HG_EVENT_PAYLOAD(ChangeDnaZombieSkin, EventInt);       // the zombie kind the specimen shows
HG_EVENT_NO_PAYLOAD(RefugeDnaThreaten);                // the specimen threatens
HG_EVENT_NO_PAYLOAD(RefugeDnaFondle);                  // the specimen is fondled
HG_EVENT_PAYLOAD(RefugeCreaturesAniState, EventBool);  // true while the specimen stands idle
