// SettingModel: the saved settings (the five switches and the aim sensitivity), file
// "PrefsSettingData", starting from the packaged default of that name. This holds the record,
// its loading and saving; the settings' announcements and changes over the event bus belong
// with the settings subsystem.
#pragma once
#include <cstdint>

#include "game/data/ModelBase.h"
#include "game/data/SettingPrefsData.h"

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

 private:
  static SettingPrefsData _prefsData;
  static SettingModel* _instance;
};
