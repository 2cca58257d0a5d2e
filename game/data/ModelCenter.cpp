/*
 * Runs the life of the models around the static Models list: start-up hooks the save events,
 * decides whether old save files are deleted, then builds the models, and both events later walk
 * that same list. The decision to delete rests on the stored version and, when there is none, on
 * the state of the preference file.
 */
#include "game/data/ModelCenter.h"

#include <stdexcept>

#include "engine/app/Log.h"
#include "engine/persist/Preferences.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/AssetSoMgr.h"
#include "game/data/CreaturesModel.h"
#include "game/data/DtGuns.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtMission.h"
#include "game/data/DtSceneItem.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtWeapon.h"
#include "game/data/DtZombie.h"
#include "game/data/GameGuideModel.h"
#include "game/data/LdCenter.h"
#include "game/data/SettingModel.h"
#include "game/data/WeaponModel.h"
#include "game/flow/FlowEvents.h"

std::vector<std::unique_ptr<ModelBase>> ModelCenter::Models;

namespace {
// One handler value serves both events and is passed again to UnRegister, so registering and
// removing name the same handler.
const auto kSaveHandler = EventSystemEx::EventHandler::Static<&ModelCenter::EsSavePrefsData>();
}

ContentStatus ModelCenter::Init() {
  // Once per run: a second call would register the save handler twice and build a second
  // set of models over the first.
  if (!Models.empty()) return std::nullopt;
  RegisterSaveEvents();
  // Runs before any model exists, so no model can hold a record whose file is then deleted.
  CheckDeleteSaveData();
  return CreateModels();
}

void ModelCenter::RegisterSaveEvents() {
  EventSystemEx::Register<EGameEvent::GameFsmBattleClear>(kSaveHandler);
  EventSystemEx::Register<EGameEvent::ApplicationQuit>(kSaveHandler);
}

int ModelCenter::ParseVersionCode(const std::string& versionText) {
  std::string digits;
  for (char c : versionText) {
    if (c == '.') continue;
    if (c < '0' || c > '9') throw std::invalid_argument("the version text \"" + versionText + "\" is not digits and dots");
    digits.push_back(c);
  }
  // Text such as "..." leaves no digits and is refused. Nine digits is the limit because 999999999
  // still fits a 32-bit int, so stoi below cannot overflow.
  if (digits.empty() || digits.size() > 9) throw std::invalid_argument("the version text \"" + versionText + "\" is not a version number");
  return std::stoi(digits);
}

std::vector<std::string> ModelCenter::RecordFileNames() {
  return {PlayerModel::SaveFileName,       PdMission::TypeName,
          SettingModel::SaveFileName,      GameGuideModel::PdGuideData::TypeName,
          WeaponModel::PdWeapon::TypeName, CreaturesModel::PdCreaturesKilledData::TypeName};
}

void ModelCenter::CheckDeleteSaveData(const std::string& versionText) {
  // Parsed first, so a malformed version text throws before any save file is deleted.
  const int current = ParseVersionCode(versionText);
  using FileState = engine::Preferences::FileState;
  const FileState prefs = engine::Preferences::fileState();
  if (engine::Preferences::hasInt("versionCode")) {
    // A stored 122 returns here and keeps both the saves and the stored number; 121 goes on to the
    // wipe.
    if (engine::Preferences::getInt("versionCode") > WipeAtOrBelowVersion) return;
    engine::Log::info("Data", "saves from an old version: clearing the old save files");
    SerializedPrefs::ClearRecords(RecordFileNames());
  } else if (prefs == FileState::None) {
    // No preference file at all: a first start.
    engine::Log::info("Data", "first start: clearing any old save files");
    SerializedPrefs::ClearRecords(RecordFileNames());
  } else {
    // A preference file that was damaged or lost its version is not a fresh install: the
    // saves beside it are the player's progress.
    engine::Log::warn("Data", "the preferences hold no version (",
                      prefs == FileState::SetAside ? "the file was unreadable" : "\"versionCode\" is missing or not a number",
                      "); keeping the saves and storing version ", current);
  }
  // Stored only after the wipe, so a run that stops halfway repeats it at the next start. Once 130
  // is stored, later starts return at the check above.
  engine::Preferences::setInt("versionCode", current);
  engine::Preferences::save();
}

ContentStatus ModelCenter::CreateModels() {
  // A constructor cannot return a status, so a content failure arrives as a ContentException and
  // becomes the returned error; other exceptions pass through to the caller.
  try {
    Models.push_back(std::make_unique<PlayerModel>());
    Models.push_back(std::make_unique<MissionModel>());
    Models.push_back(std::make_unique<SettingModel>());
    Models.push_back(std::make_unique<GameGuideModel>());
    Models.push_back(std::make_unique<WeaponModel>());
    Models.push_back(std::make_unique<CreaturesModel>());
  } catch (const ContentException& e) {
    return e.Error;
  }
  return std::nullopt;
}

void ModelCenter::EsSavePrefsData() {
  for (auto& model : Models) model->DealSaveData();
}

void ModelCenter::ResetForTests() {
  // Removed before the models are destroyed, so neither event can reach a half-emptied list. The
  // emptied list also lets Init run in full again.
  EventSystemEx::UnRegister<EGameEvent::GameFsmBattleClear>(kSaveHandler);
  EventSystemEx::UnRegister<EGameEvent::ApplicationQuit>(kSaveHandler);
  // Destroyed last-created first, as at the end of a run.
  while (!Models.empty()) Models.pop_back();
  DtZombie::ResetForTests();
  DtStageItem::ResetForTests();
  DtSceneItem::ResetForTests();
  DtLanguage::ResetForTests();
  DtMission::ResetForTests();
  DtGuns::ResetForTests();
  DtWeapon::ResetForTests();
  AssetSoMgr::ResetForTests();
  WeaponModel::ResetRunStateForTests();
  LdCenter::ResetForTests();
  SerializedPrefs::ResetForTests();
}
