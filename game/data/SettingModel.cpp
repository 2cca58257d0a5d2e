#include "game/data/SettingModel.h"

#include "game/data/ContentError.h"

SettingPrefsData SettingModel::_prefsData;
SettingModel* SettingModel::_instance = nullptr;

SettingModel::SettingModel() {
  _instance = this;
  auto record = LoadPrefsDefault<SettingPrefsData>(SaveFileName);
  if (!record) {
    _instance = nullptr;
    throw ContentException(ContentError{AssetSoMgr::CombineFileName(SaveFileName, AssetSoMgr::FileType::Prefs),
                                        "no saved settings and the packaged default settings are missing or unreadable"});
  }
  _prefsData = *record;
}

SettingModel::~SettingModel() {
  if (_instance == this) _instance = nullptr;
}
