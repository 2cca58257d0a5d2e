// SettingModel: the saved settings (the five switches and the aim sensitivity), file
// "PrefsSettingData", starting from the packaged default of that name. The settings do not
// act themselves: at start-up (GameFsmAddMsg) the model announces every setting on the bus,
// and each consumer (sound, music, shadows, frame rate, vibration, view speed) reacts; the
// settings screen's changes come back the same way and are stored and saved here.
#pragma once
#include <cstdint>

#include <string>

#include "game/core/EventData.h"
#include "game/data/ModelBase.h"
#include "game/data/SettingPrefsData.h"
#include "game/settings/SettingsEvents.h"

class SettingModel : public ModelBase {
 public:
  static constexpr const char* SaveFileName = "PrefsSettingData";

  // Loads the record; ContentException when there is neither a save nor a packaged default.
  SettingModel();
  ~SettingModel() override;
  void DealSaveData() override { WaitSaveData(_prefsData); }
  // Saves the record now (the settings screen's SettingSave).
  void SaveNow() { DirectSaveData(_prefsData); }

  static SettingModel* Instance() { return _instance; }
  static SettingPrefsData& PrefsData() { return _prefsData; }
  static bool SoundSwitch() { return _prefsData.soundSwitch; }
  static bool MusicSwitch() { return _prefsData.musicSwitch; }
  static bool VibrationSwitch() { return _prefsData.vibrationSwitch; }
  static bool ShadowSwitch() { return _prefsData.shadowSwitch; }
  static bool PowerSaving() { return _prefsData.powerSaving; }
  static int32_t AimSensitivity() { return _prefsData.aimSensitivity; }
  static bool GetState(ESettingType type);
  // Stores a switch when it differs from the stored one.
  static void SetState(ESettingType type, bool state);
  // Sends every setting: the switches (music first), then the sensitivity.
  static void Announce();
  // The developer panel's dump of the settings.
  static std::string GetInfo();

 private:
  void EsSettingSwitch(const EventSettingSwitch& e);
  void EsSettingAimSensitivity(const EventInt& data);
  void EsSettingSave() { SaveNow(); }
  void EsGameFsmAddMsg() { Announce(); }
  static SettingPrefsData _prefsData;
  static SettingModel* _instance;
};
