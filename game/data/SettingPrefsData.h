// SettingPrefsData: the saved settings (file "PrefsSettingData"): the five switches and the
// aim sensitivity (-5 to 5). A first run starts from a copy of the packaged default
// "GameDataSo/PrefsData/PrefsSettingData".
#pragma once
#include <cstdint>

#include "game/data/LocalDataSoBase.h"

class SettingPrefsData : public LocalSoPrefBase {
 public:
  static constexpr const char* TypeName = "SettingPrefsData";
  const char* AssetTypeName() const override { return TypeName; }

  bool shadowSwitch = false;
  bool soundSwitch = false;
  bool musicSwitch = false;
  bool vibrationSwitch = false;
  bool powerSaving = false;
  int32_t aimSensitivity = 0;

  template <typename V> void Visit(V& v) {
    v("isChange", isChange);
    v("shadowSwitch", shadowSwitch);
    v("soundSwitch", soundSwitch);
    v("musicSwitch", musicSwitch);
    v("vibrationSwitch", vibrationSwitch);
    v("powerSaving", powerSaving);
    v("aimSensitivity", aimSensitivity);
  }
};
