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
