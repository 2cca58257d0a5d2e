// AssetSoMgr: loads authored data assets (JSON under content/GameDataSo/) by kind and name.
// GetSo keeps one loaded copy per asset for the whole run (the game may change it; changes
// are never written back); LoadAssetSoData makes a fresh copy each time. A missing asset
// logs "该文件不存在：" with its path and yields none; an asset that exists but cannot be
// read (bad JSON, a field of the wrong kind, an unknown class) logs why and yields none.
//
// The cache is keyed by the asset's path, so a stage and a weapon with the same number
// cannot take each other's entry.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/data/LocalDataSoBase.h"

class StageSo;

class AssetSoMgr {
 public:
  enum class FileType : int32_t { Stage = 0, StageItem = 1, Refugee = 2, DataTable = 3, Prefs = 4 };

  // Why the last load of an asset failed.
  struct LoadFailure {
    std::string Path;     // resource path, e.g. "GameDataSo/DataTable/LdConfig"
    std::string Problem;  // e.g. "the file does not exist"
  };

  // The resource path of a name for a file type ("GameDataSo/DataTable/Stage/" + name, ...).
  static std::string CombineFileName(const std::string& name, FileType fileType);

  // The cached copy of the asset, loaded on first use; none when it does not exist, cannot
  // be read, or is not a T.
  template <typename T> static std::shared_ptr<T> GetSo(const std::string& id, FileType fileType) {
    return std::dynamic_pointer_cast<T>(GetSoBase(id, fileType, T::TypeName));
  }
  // A weapon definition by weapon id ("GameDataSo/DataTable/<id>").
  template <typename T> static std::shared_ptr<T> GetSo(int32_t id) { return GetSo<T>(std::to_string(id), FileType::DataTable); }
  // An asset named after its class (LdConfig, LdShop, LdIap).
  template <typename T> static std::shared_ptr<T> GetLd(FileType fileType) { return GetSo<T>(T::TypeName, fileType); }
  // The stage definition of stage number stageLevel.
  static std::shared_ptr<StageSo> GetStage(int32_t stageLevel);
  // A fresh copy of a packaged default save record ("GameDataSo/PrefsData/" + fileName).
  template <typename T> static std::shared_ptr<T> GetPrefsData(const std::string& fileName) {
    return LoadAssetSoData<T>(fileName, FileType::Prefs);
  }
  // A fresh copy of the asset, not cached.
  template <typename T> static std::shared_ptr<T> LoadAssetSoData(const std::string& fileName, FileType fileType) {
    return std::dynamic_pointer_cast<T>(LoadCopy(CombineFileName(fileName, fileType), T::TypeName));
  }

  // Reads an asset's JSON text as the class it names (or defaultType); none with the problem
  // in `problem`. Used by the loaders above and by the content validator.
  static std::shared_ptr<LocalDataSoBase> ParseAsset(const std::string& jsonText, const std::string& defaultType, std::string& problem);
  // Whether a class name is one the loader can build.
  static bool KnownAssetType(const std::string& typeName);

  static const std::optional<LoadFailure>& LastFailure() { return _lastFailure; }
  static void ResetForTests();
  HG_STATIC_RESET(AssetSoMgr, ResetForTests);

 private:
  static std::shared_ptr<LocalDataSoBase> GetSoBase(const std::string& id, FileType fileType, const char* typeName);
  static std::shared_ptr<LocalDataSoBase> LoadCopy(const std::string& path, const char* typeName);
  static std::map<std::string, std::shared_ptr<LocalDataSoBase>> _datum;
  static std::optional<LoadFailure> _lastFailure;
};
