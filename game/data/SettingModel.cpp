/*
 * Keeps the settings record in static storage and ties it to the event bus. The constructor loads
 * the record and then registers four handlers; from then on, switch and sensitivity events change
 * the record in memory, and writing to disk is a separate step. SettingSave writes at once, while
 * a switch event only marks the model for the regular save. Announce sends the same events the
 * model listens to, so a registered model also receives its own announcements, which store the
 * values already held.
 */
#include "game/data/SettingModel.h"

#include "game/core/EventSystemEx.h"
#include "game/data/ContentError.h"
#include "game/flow/FlowEvents.h"
#include "game/settings/SettingsEvents.h"

namespace {
using H = EventSystemEx::EventHandler;
using PH = EventSystemEx::PayloadHandler;
}  // namespace

// Static, so the getters work without an instance; until a model loads, the switches read false
// and the sensitivity 0.
SettingPrefsData SettingModel::_prefsData;
SettingModel* SettingModel::_instance = nullptr;

// Registration comes after the load because a throwing constructor never runs the destructor:
// handlers registered earlier would stay bound to a dead object. For the same reason _instance is
// cleared by hand before the throw.
SettingModel::SettingModel() {
  _instance = this;
  auto record = LoadPrefsDefault<SettingPrefsData>(SaveFileName);
  if (!record) {
    _instance = nullptr;
    throw ContentException(ContentError{AssetSoMgr::CombineFileName(SaveFileName, AssetSoMgr::FileType::Prefs),
                                        "no saved settings and the packaged default settings are missing or unreadable"});
  }
  _prefsData = *record;
  EventSystemEx::Register<EGameEvent::SettingSwitch>(PH::Of<&SettingModel::EsSettingSwitch>(this));
  EventSystemEx::Register<EGameEvent::SettingAimSensitivity>(PH::Of<&SettingModel::EsSettingAimSensitivity>(this));
  EventSystemEx::Register<EGameEvent::SettingSave>(H::Of<&SettingModel::EsSettingSave>(this));
  EventSystemEx::Register<EGameEvent::GameFsmAddMsg>(H::Of<&SettingModel::EsGameFsmAddMsg>(this));
}

// Each handler is removed with the same method and object it was registered with, so the two lists
// must be changed together.
SettingModel::~SettingModel() {
  EventSystemEx::UnRegister<EGameEvent::SettingSwitch>(PH::Of<&SettingModel::EsSettingSwitch>(this));
  EventSystemEx::UnRegister<EGameEvent::SettingAimSensitivity>(PH::Of<&SettingModel::EsSettingAimSensitivity>(this));
  EventSystemEx::UnRegister<EGameEvent::SettingSave>(H::Of<&SettingModel::EsSettingSave>(this));
  EventSystemEx::UnRegister<EGameEvent::GameFsmAddMsg>(H::Of<&SettingModel::EsGameFsmAddMsg>(this));
  // If a newer model was built before this one is destroyed, _instance already points to the newer
  // one and must stay.
  if (_instance == this) _instance = nullptr;
}

bool SettingModel::GetState(ESettingType type) {
  switch (type) {
    case ESettingType::Sound: return _prefsData.soundSwitch;
    case ESettingType::Music: return _prefsData.musicSwitch;
    case ESettingType::Vibration: return _prefsData.vibrationSwitch;
    case ESettingType::Shadow: return _prefsData.shadowSwitch;
    case ESettingType::PowerSaving: return _prefsData.powerSaving;
  }
  // Reached only by a value outside the five cases, which reads as off.
  return false;
}

// Changes memory only; marking the record for saving is left to the caller. A new switch needs a
// case here and in GetState, because the comparison below relies on both agreeing.
void SettingModel::SetState(ESettingType type, bool state) {
  if (GetState(type) == state) return;
  switch (type) {
    case ESettingType::Sound: _prefsData.soundSwitch = state; break;
    case ESettingType::Music: _prefsData.musicSwitch = state; break;
    case ESettingType::Vibration: _prefsData.vibrationSwitch = state; break;
    case ESettingType::Shadow: _prefsData.shadowSwitch = state; break;
    case ESettingType::PowerSaving: _prefsData.powerSaving = state; break;
  }
}

void SettingModel::Announce() {
  for (ESettingType t :
       {ESettingType::Music, ESettingType::Sound, ESettingType::Shadow, ESettingType::PowerSaving, ESettingType::Vibration})
    EventSystemEx::Send<EGameEvent::SettingSwitch>(EventSettingSwitch(t, GetState(t)));
  EventSystemEx::Send<EGameEvent::SettingAimSensitivity>(EventInt(_prefsData.aimSensitivity));
}

void SettingModel::EsSettingSwitch(const EventSettingSwitch& e) {
  SetState(e.SettingType, e.State);
  IsAutoSave = true;  // even an unchanged switch is written at the next regular save
}

// Does not set IsAutoSave, unlike a switch event; the new value goes to disk with the next save of
// the whole record.
void SettingModel::EsSettingAimSensitivity(const EventInt& data) { _prefsData.aimSensitivity = data.Value; }

// One tab-separated line per setting, with switches written as True or False.
std::string SettingModel::GetInfo() {
  auto b = [](bool v) { return std::string(v ? "True" : "False"); };
  std::string s;
  s += "\t音效：\t" + b(_prefsData.soundSwitch) + "\n";
  s += "\t背景音乐：\t" + b(_prefsData.musicSwitch) + "\n";
  s += "\t节电开关：\t" + b(_prefsData.powerSaving) + "\n";
  s += "\t阴影：\t" + b(_prefsData.shadowSwitch) + "\n";
  s += "\t震动：\t" + b(_prefsData.vibrationSwitch) + "\n";
  s += "\t摇杆敏感度：\t" + std::to_string(_prefsData.aimSensitivity) + "\n";
  return s;
}
