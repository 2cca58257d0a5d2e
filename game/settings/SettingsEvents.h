// Bus ids and payloads of the settings: a switch turned, the aim sensitivity moved, a save
// asked for.
#pragma once
#include "game/core/EventData.h"
#include "game/core/EventPayload.h"
#include "game/settings/ESettingType.h"

struct EventSettingSwitch : IEventData {
  EventSettingSwitch(ESettingType settingType, bool state) : State(state), SettingType(settingType) {}
  const bool State;
  const ESettingType SettingType;
};

HG_EVENT_PAYLOAD(SettingSwitch, EventSettingSwitch);
HG_EVENT_PAYLOAD(SettingAimSensitivity, EventInt);  // 0..100
HG_EVENT_NO_PAYLOAD(SettingSave);
// Power saving changed the frame rate goal (FpsMsg applies it).
HG_EVENT_NO_PAYLOAD(ChangeFps);
