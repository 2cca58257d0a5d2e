// ModelCenter: creates the six models at start-up and asks them all to save at every battle
// clear (GameFsmBattleClear) and when the application quits (ApplicationQuit).
//
// Start-up (the Init state, after LdCenter::Init()):
//   if (auto error = ModelCenter::Init()) { log error->Message(); exit with status 3; }
// Init registers the save handler, runs the "versionCode" save wipe, then constructs
// PlayerModel, MissionModel, SettingModel, GameGuideModel, WeaponModel and CreaturesModel in
// that order (MissionModel reads DtMission, WeaponModel DtGuns and DtWeapon).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/app/StaticReset.h"

#include "game/data/ContentError.h"
#include "game/data/ModelBase.h"

class ModelCenter {
 public:
  // Saves stored at or below this version are from before the current save format.
  static constexpr int WipeAtOrBelowVersion = 121;

  // The whole start-up: RegisterSaveEvents, CheckDeleteSaveData, CreateModels. Answers the
  // first missing or unreadable required table or asset.
  static ContentStatus Init();
  // The save hook on GameFsmBattleClear and ApplicationQuit.
  static void RegisterSaveEvents();
  // Deletes the game's save files (RecordFileNames, and their .tmp and .corrupt copies; nothing
  // else in User/) when the stored "versionCode" is at most 121, or when there is no
  // preference file at all (a first start); then stores the application's version number
  // (its text without dots: "1.3.0" → 130). A preference file that was unreadable (set aside)
  // or holds no usable "versionCode" keeps every save, with a warning.
  static void CheckDeleteSaveData(const std::string& versionText = HIGHGROUND_VERSION_TEXT);
  // The file names of the six models' records in User/.
  static std::vector<std::string> RecordFileNames();
  // Constructs the six models in order, appending each to Models.
  static ContentStatus CreateModels();
  // Each model's deferred save, in creation order.
  static void EsSavePrefsData();

  // "1.2.5" → 125; std::invalid_argument when the text is not digits and dots.
  static int ParseVersionCode(const std::string& versionText);

  // The models in creation order (also the order of saving).
  static std::vector<std::unique_ptr<ModelBase>> Models;

  // Destroys the models and forgets every loaded table and asset (tests only).
  static void ResetForTests();
  HG_STATIC_RESET(ModelCenter, ResetForTests);
};
