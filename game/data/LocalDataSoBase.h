// LocalDataSoBase: base of every authored data asset (configuration, shop lists, stage and
// weapon definitions, packaged default save records). Assets are JSON files under
// content/GameDataSo/; AssetSoMgr loads them. A file may name its class in "assetType"
// (needed when it is a derived class, e.g. "WeaponRocketDt"); without it the file is read
// as the class asked for.
#pragma once

class LocalDataSoBase {
 public:
  virtual ~LocalDataSoBase() = default;
  // The class name written in "assetType".
  virtual const char* AssetTypeName() const = 0;
  bool isChange = false;  // not read by the game
};

// Base of the authored default save records ("PlayerDataSo", "PrefsSettingData").
class LocalSoPrefBase : public LocalDataSoBase {};
