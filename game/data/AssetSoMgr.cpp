/*
 * Turns JSON asset text into typed data objects and shares loaded ones by path. GetSo goes through
 * GetSoBase, which looks in _datum first and calls LoadCopy on a miss; LoadAssetSoData calls
 * LoadCopy directly and so gets an object of its own. LoadCopy reads the text and hands it to
 * ParseAsset, which picks a factory by class name and rejects the asset on the first stage that
 * fails. ParseAsset touches no shared state, so the content validator can use it without filling
 * the cache.
 */
#include "game/data/AssetSoMgr.h"

#include <functional>
#include <vector>

#include "engine/app/Log.h"
#include "engine/persist/JsonFile.h"
#include "game/data/GameResources.h"
#include "game/data/JsonFields.h"
#include "game/data/LdConfig.h"
#include "game/data/LdIap.h"
#include "game/data/LdShop.h"
#include "game/data/PlayerPrefsData.h"
#include "game/data/SettingPrefsData.h"
#include "game/data/StageSo.h"
#include "game/data/WeaponBaseDtSo.h"
#include "game/data/WeaponRocketDt.h"

// Holds successful loads only, so an asset that failed is read again, and logged again, at the
// next request.
std::map<std::string, std::shared_ptr<LocalDataSoBase>> AssetSoMgr::_datum;
// Written by LoadCopy on failure. A later success leaves it as it is; ResetForTests empties it.
std::optional<AssetSoMgr::LoadFailure> AssetSoMgr::_lastFailure;

namespace {
using Factory = std::function<std::shared_ptr<LocalDataSoBase>(const RecordJson&, std::vector<std::string>&)>;

// Pairs a class's TypeName with a function that builds it. Field errors are collected in the list
// while the object is still returned, so the caller must look at the list before using the object.
template <typename T> std::pair<std::string, Factory> Entry() {
  return {T::TypeName, [](const RecordJson& j, std::vector<std::string>& errors) {
            auto asset = std::make_shared<T>();
            JsonReader(errors).ReadRecord(j, *asset);
            return std::static_pointer_cast<LocalDataSoBase>(asset);
          }};
}

// Every class an asset file may be.
const std::map<std::string, Factory>& Factories() {
  // Built on the first call, so it does not depend on the order in which static objects start. A
  // new asset class must be entered here before a file can name it.
  static const std::map<std::string, Factory> factories = {
      Entry<LdConfig>(),       Entry<LdShop>(),         Entry<LdIap>(),           Entry<StageSo>(),
      Entry<WeaponBaseDtSo>(), Entry<WeaponRocketDt>(), Entry<PlayerPrefsData>(), Entry<SettingPrefsData>(),
  };
  return factories;
}
}  // namespace

std::string AssetSoMgr::CombineFileName(const std::string& name, FileType fileType) {
  switch (fileType) {
    case FileType::Stage: return "GameDataSo/DataTable/Stage/" + name;
    case FileType::StageItem: return "GameDataSo/DataTable/StageItem/" + name;
    case FileType::Refugee: return "GameDataSo/DataTable/Refugee/" + name;
    case FileType::DataTable: return "GameDataSo/DataTable/" + name;
    case FileType::Prefs: return "GameDataSo/PrefsData/" + name;
  }
  // Reached only by a number cast to FileType that matches no case above.
  throw std::out_of_range("AssetSoMgr: unknown file type " + std::to_string(static_cast<int32_t>(fileType)));
}

bool AssetSoMgr::KnownAssetType(const std::string& typeName) { return Factories().count(typeName) != 0; }

std::shared_ptr<LocalDataSoBase> AssetSoMgr::ParseAsset(const std::string& jsonText, const std::string& defaultType, std::string& problem) {
  // Depth is measured on the raw text, before a tree is built from it.
  if (engine::JsonFile::nestingDepth(jsonText) > engine::JsonFile::kMaxDepth) {
    problem = "arrays and objects nest deeper than " + std::to_string(engine::JsonFile::kMaxDepth) + " levels";
    return nullptr;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // turns into a problem text.
  const RecordJson j = RecordJson::parse(jsonText, nullptr, false);
  if (j.is_discarded()) {
    problem = "the file is not valid JSON";
    return nullptr;
  }
  if (!j.is_object()) {
    problem = "the file does not hold a JSON object";
    return nullptr;
  }
  std::string type = defaultType;
  // A class named in the file wins over the default: a weapon file loaded as WeaponBaseDtSo may
  // say WeaponRocketDt and get that class.
  if (auto it = j.find("assetType"); it != j.end()) {
    if (!it->is_string()) {
      problem = "assetType: expected a class name";
      return nullptr;
    }
    type = it->get<std::string>();
  }
  auto factory = Factories().find(type);
  if (factory == Factories().end()) {
    problem = "assetType: \"" + type + "\" is not a kind of asset the game knows";
    return nullptr;
  }
  std::vector<std::string> errors;
  auto asset = factory->second(j, errors);
  // One bad field rejects the whole asset. All messages are joined with "; ", so an author sees
  // them together.
  if (!errors.empty()) {
    problem = errors.front();
    for (size_t i = 1; i < errors.size(); ++i) problem += "; " + errors[i];
    return nullptr;
  }
  return asset;
}

std::shared_ptr<LocalDataSoBase> AssetSoMgr::LoadCopy(const std::string& path, const char* typeName) {
  auto text = GameResources::LoadAssetText(path);
  if (!text) {
    engine::Log::error("Data", "该文件不存在：", path);
    _lastFailure = LoadFailure{path, GameResources::AssetExists(path) ? "the file cannot be read" : "the file does not exist"};
    return nullptr;
  }
  std::string problem;
  auto asset = ParseAsset(*text, typeName, problem);
  if (!asset) {
    engine::Log::error("Data", "资源读取失败：", path, ": ", problem);
    _lastFailure = LoadFailure{path, problem};
  }
  return asset;
}

std::shared_ptr<LocalDataSoBase> AssetSoMgr::GetSoBase(const std::string& id, FileType fileType, const char* typeName) {
  const std::string path = CombineFileName(id, fileType);
  if (auto it = _datum.find(path); it != _datum.end()) return it->second;
  auto asset = LoadCopy(path, typeName);
  if (asset) _datum[path] = asset;
  return asset;
}

std::shared_ptr<StageSo> AssetSoMgr::GetStage(int32_t stageLevel) { return GetSo<StageSo>(std::to_string(stageLevel), FileType::Stage); }

void AssetSoMgr::ResetForTests() {
  _datum.clear();
  _lastFailure.reset();
}
