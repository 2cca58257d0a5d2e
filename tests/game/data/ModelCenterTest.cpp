// The model registry: the save wipe by "versionCode", the creation order, each model's
// first-run record, the deferred-save policy and the start-up content errors.
#include "game/data/ModelCenter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/app/Log.h"
#include "engine/persist/AtomicFile.h"

#include "engine/persist/Preferences.h"
#include "game/battle/MissionModel.h"
#include "game/battle/PlayerModel.h"
#include "game/core/EventSystemEx.h"
#include "game/data/CreaturesModel.h"
#include "game/data/DtLanguage.h"
#include "game/data/GameGuideModel.h"
#include "game/data/LdCenter.h"
#include "game/data/SettingModel.h"
#include "game/data/WeaponModel.h"
#include "game/flow/FlowEvents.h"
#include "tests/game/data/DataTestEnv.h"

using datatest::DataTestEnv;

namespace {

// Plays whole runs of the model registry on a temporary data folder and checks what reaches the
// disk. In a typical test LdCenter::Init comes first, then ModelCenter::Init creates the static
// models, which the test changes and saves. Some changes are written at once; others wait until a
// save point (GameFsmBattleClear, ApplicationQuit or a direct EsSavePrefsData) finds the model's
// IsAutoSave set. datatest::ResetAll stands for the end of the process: memory and event handlers
// are dropped while the files stay, so a second Init shows what was really saved.
TEST(ModelCenter, VersionTextsParseWithoutTheirDots) {
  EXPECT_EQ(ModelCenter::ParseVersionCode("1.3.0"), 130);
  EXPECT_EQ(ModelCenter::ParseVersionCode("1.2.5"), 125);
  // The build's own version has to parse to 130. A version change therefore means editing this
  // value and the other checks for 130 in these tests.
  EXPECT_EQ(ModelCenter::ParseVersionCode(HIGHGROUND_VERSION_TEXT), 130);
  EXPECT_THROW(ModelCenter::ParseVersionCode("1.3-beta"), std::invalid_argument);
  // With the dots removed nothing is left to parse, which is an error and not version 0.
  EXPECT_THROW(ModelCenter::ParseVersionCode(".."), std::invalid_argument);
}

TEST(ModelCenter, TheVersionCodeDecidesWhetherSavesAreWiped) {
  struct Case {
    const char* what;
    int stored;  // -1: absent
    bool wiped;
  };
  // The limit lies between 121 and 122: a stored 121 or no version at all wipes, 122 and above
  // keeps. The saved bytes "old" are no real record, so the decision rests on the version alone.
  const Case cases[] = {
      {"first run", -1, true}, {"saved by 1.2.1", 121, true}, {"saved by 1.2.2", 122, false}, {"saved by 1.3.0", 130, false}};
  for (const auto& c : cases) {
    DataTestEnv env;
    if (c.stored != -1) engine::Preferences::setInt("versionCode", c.stored);
    datatest::WriteFile(env.UserFile("PdMission"), "old");
    ModelCenter::CheckDeleteSaveData();
    EXPECT_EQ(env.UserFileExists("PdMission"), !c.wiped) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(env.DataDir + "/User")) << c.what;
    // A wipe stores the running version, 130. Without a wipe the old number stays, so 122 is still
    // 122 afterwards.
    EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), c.wiped ? 130 : c.stored) << c.what;
  }
}

TEST(ModelCenter, AStoredVersionAboveTheThresholdIsNeverRewritten) {
  DataTestEnv env;
  engine::Preferences::setInt("versionCode", 125);
  // The stored 125 is above the limit, so the lower version passed in (100) neither wipes nor
  // replaces it.
  ModelCenter::CheckDeleteSaveData("1.0.0");
  EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 125);
  // An application whose own version is 121 or less wipes at every start.
  DataTestEnv old;
  // The first call finds no version and stores 120. The file is written only afterwards, so its
  // disappearance is the work of the second call, which finds 120 and wipes again.
  ModelCenter::CheckDeleteSaveData("1.2.0");
  datatest::WriteFile(old.UserFile("PdMission"), "x");
  ModelCenter::CheckDeleteSaveData("1.2.0");
  EXPECT_FALSE(old.UserFileExists("PdMission"));
}

TEST(ModelCenter, CreatesTheSixModelsInOrderWithTheirFirstRunRecords) {
  DataTestEnv env;
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  // The count is asserted before the models are indexed. The order matters beyond this test:
  // RecordFileNames is compared with it position by position, and another test takes Models[0] to
  // be the wallet.
  ASSERT_EQ(ModelCenter::Models.size(), 6u);
  // dynamic_cast on a pointer gives null for the wrong type, so each line checks which model
  // stands at that position.
  EXPECT_NE(dynamic_cast<PlayerModel*>(ModelCenter::Models[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<MissionModel*>(ModelCenter::Models[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<SettingModel*>(ModelCenter::Models[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<GameGuideModel*>(ModelCenter::Models[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<WeaponModel*>(ModelCenter::Models[4].get()), nullptr);
  EXPECT_NE(dynamic_cast<CreaturesModel*>(ModelCenter::Models[5].get()), nullptr);
  EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 130);

  // Player and settings: copies of their packaged defaults.
  EXPECT_EQ(PlayerModel::CurCoin(), 150);
  EXPECT_EQ(PlayerModel::CurDiamond(), 5);
  EXPECT_EQ(PlayerModel::StrCoin(), "150");
  EXPECT_TRUE(SettingModel::ShadowSwitch());
  EXPECT_FALSE(SettingModel::MusicSwitch());
  EXPECT_EQ(SettingModel::AimSensitivity(), 2);
  // Mission: mission 1, nothing entered.
  EXPECT_EQ(MissionModel::Pd.curMissionId, 1);
  EXPECT_TRUE(MissionModel::Pd.unlockMission.empty());
  EXPECT_EQ(MissionModel::CurMissionId(), 1);
  // Guide and bestiary: empty.
  EXPECT_FALSE(GameGuideModel::Data().Headshot);
  EXPECT_TRUE(GameGuideModel::Data().Zombies.empty());
  EXPECT_TRUE(CreaturesModel::Data().Zombies.empty());
  // Weapons: every Init gun owned with no levels, the last Init gun of each type equipped.
  EXPECT_TRUE(WeaponModel::CheckWeapon(101));
  EXPECT_TRUE(WeaponModel::CheckWeapon(102));
  EXPECT_FALSE(WeaponModel::CheckWeapon(201));
  // A gun that is owned but not upgraded has an entry with no levels. at() would throw if the
  // entry itself were missing.
  EXPECT_TRUE(WeaponModel::Pd().Datum.at(101).empty());
  EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Sniper), 102);
  // -1 means that no gun of this type is equipped, because none of the starting guns is a rocket.
  EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Rocket), -1);
  EXPECT_TRUE(env.UserFileExists("PdWeapon")) << "adding a weapon saves at once";
  // Nothing else was written on a first run.
  EXPECT_FALSE(env.UserFileExists("PlayerDataSo"));
  EXPECT_FALSE(env.UserFileExists("PdMission"));
}

TEST(ModelCenter, InitRunsOncePerRun) {
  DataTestEnv env;
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  EXPECT_EQ(ModelCenter::Models.size(), 6u);
  // The handler counts show that the second Init subscribed nothing again. Doubled handlers would
  // run each save point or mission change twice.
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::GameFsmBattleClear, false), 2u);  // the missions and the bestiary's bag
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::ApplicationQuit, false), 1u);
  EXPECT_EQ(EventSystemEx::HandlerCount(EGameEvent::NextMission, false), 1u);
}

TEST(ModelCenter, ASecondRunLoadsWhatTheFirstSaved) {
  DataTestEnv env;
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  // 150 default coins plus 50 make the 200 expected after the restart. No save point is sent
  // before the reset, so these three calls have to save by themselves.
  PlayerModel::AddGold("test", 50);
  WeaponModel::AddWeapon(201);
  MissionModel::StartBattle();
  datatest::ResetAll();  // the process ends

  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  EXPECT_EQ(PlayerModel::CurCoin(), 200);
  // Adding 201 also equipped it, as the rocket slot holds -1 on a first run, and that choice came
  // back from the file.
  EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Rocket), 201);
  EXPECT_EQ(MissionModel::Pd.unlockMission, (std::vector<int32_t>{1}));
}

TEST(ModelCenter, DeferredSavesWriteOnlyFlaggedModelsAndClearTheFlag) {
  DataTestEnv env;
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  // No model is flagged yet, so this save point writes neither file.
  ModelCenter::EsSavePrefsData();
  EXPECT_FALSE(env.UserFileExists("PrefsSettingData"));
  EXPECT_FALSE(env.UserFileExists("PdGuideData"));

  SettingModel::Instance()->IsAutoSave = true;
  SettingModel::PrefsData().musicSwitch = true;
  // The handlers run inside Send, so the file can be checked on the very next line.
  EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();
  ASSERT_TRUE(env.UserFileExists("PrefsSettingData"));
  EXPECT_FALSE(SettingModel::Instance()->IsAutoSave);
  // The value is read back from the file and not from the model, whose memory would hold true even
  // if nothing had been written.
  EXPECT_TRUE(SerializedPrefs::PrefLoadData<SettingPrefsData>("PrefsSettingData")->musicSwitch);

  // Not flagged again: the next save point leaves the file alone.
  std::filesystem::remove(env.UserFile("PrefsSettingData"));
  // With the file removed, any write at this save point would bring it back and be noticed.
  EventSystemEx::Send<EGameEvent::ApplicationQuit>();
  EXPECT_FALSE(env.UserFileExists("PrefsSettingData"));

  // Quitting saves flagged models too.
  GameGuideModel::Instance()->IsAutoSave = true;
  GameGuideModel::Data().Headshot = true;
  EventSystemEx::Send<EGameEvent::ApplicationQuit>();
  ASSERT_TRUE(env.UserFileExists("PdGuideData"));
  EXPECT_TRUE(SerializedPrefs::PrefLoadData<GameGuideModel::PdGuideData>()->Headshot);
}

TEST(ModelCenter, ACorruptSaveLeavesTheGameOnItsDefaultsAndTheOtherSavesIntact) {
  DataTestEnv env;
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  PlayerModel::AddGold("test", 1000);
  MissionModel::StartBattle();
  datatest::ResetAll();
  // The literal is split because a hex escape takes every hex digit that follows it: the c of
  // "coin" would otherwise become part of \x64.
  datatest::WriteFile(env.UserFile("PlayerDataSo"),
                      "\xa2\x64"
                      "coin");  // cut short

  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init()) << "the game goes on";
  // 150 is the packaged default and not the 1150 saved before. The unreadable file stays beside it
  // under the .corrupt name.
  EXPECT_EQ(PlayerModel::CurCoin(), 150);
  EXPECT_TRUE(env.UserFileExists("PlayerDataSo.corrupt"));
  EXPECT_EQ(MissionModel::Pd.unlockMission, (std::vector<int32_t>{1})) << "the other saves are untouched";
  EXPECT_TRUE(WeaponModel::CheckWeapon(101));
}

// A first run that leaves all six records on disk, each with some progress in it; answers
// the files' bytes by name.
std::map<std::string, std::string> PlayAFirstRunAndSaveEverything(const DataTestEnv& env) {
  // EXPECT is used because ASSERT returns without a value and so cannot compile in a function that
  // returns a map.
  EXPECT_FALSE(LdCenter::Init());
  EXPECT_FALSE(ModelCenter::Init());
  PlayerModel::AddGold("test", 1000);
  WeaponModel::AddWeapon(201);
  MissionModel::StartBattle();
  SettingModel::PrefsData().musicSwitch = true;
  GameGuideModel::Data().Headshot = true;
  // Settings, guide and bestiary have not been saved by the calls above, so every model is flagged
  // to get all six records onto the disk in one save.
  for (auto& model : ModelCenter::Models) model->IsAutoSave = true;
  ModelCenter::EsSavePrefsData();
  datatest::ResetAll();  // the process ends
  std::map<std::string, std::string> saved;
  for (const std::string& name : ModelCenter::RecordFileNames()) {
    EXPECT_TRUE(env.UserFileExists(name)) << name;
    saved[name] = datatest::ReadFile(env.UserFile(name));
  }
  return saved;
}

// With no preference file at all, a missing version means a first run and wipes the saves. A file
// that exists but is damaged, or holds no usable version, must not be taken for that, or one bad
// file would cost the player every record.
TEST(ModelCenter, ADamagedPreferenceFileIsSetAsideAndEverySaveBesideItSurvives) {
  struct Case {
    const char* what;
    std::function<void(const std::string& prefsPath)> damage;
    bool setAside;  // moved to prefs.json.corrupt (else read, its version unusable)
  };
  // The returned lambda holds its own copy of the bytes, since the parameter of the outer call is
  // gone by the time damage runs.
  auto text = [](std::string bytes) { return [bytes](const std::string& p) { datatest::WriteFile(p, bytes); }; };
  // The garbage text is given its length, 10, because it begins with a zero byte and would
  // otherwise end up empty. The FIFO matters because a plain open for reading waits for a writer,
  // which would hang the start.
  const Case cases[] = {
      {"cut short", text("{\n \"versionCode\": 13"), true},
      {"empty", text(""), true},
      {"garbage", text(std::string("\x00\xff\x13garbage", 10)), true},
      {"null", text("null"), true},
      {"a list", text("[130]"), true},
      {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }, true},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
      {"a link to nowhere", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); }, true},
      {"larger than any preference file",
       [](const std::string& p) {
         // The file is created empty and then stretched to one byte over the limit, so no large
         // content has to be written.
         std::ofstream(p).close();
         std::filesystem::resize_file(p, engine::Preferences::kMaxFileBytes + 1);
       },
       true},
      {"the version as a string", text("{\"versionCode\": \"130\", \"volume\": 0.5}"), false},
      {"no version", text("{\"volume\": 0.5}"), false},
      {"the version out of range", text("{\"versionCode\": 1e300}"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataTestEnv env;
    const auto saved = PlayAFirstRunAndSaveEverything(env);
    const std::string prefs = engine::Preferences::filePath();
    // The good file has to go first: making a folder, FIFO or link fails where a file already
    // stands.
    std::filesystem::remove(prefs);
    c.damage(prefs);

    // The next start.
    engine::Preferences::load();
    EXPECT_EQ(engine::Preferences::fileState(),
              c.setAside ? engine::Preferences::FileState::SetAside : engine::Preferences::FileState::Read);
    const int errors = engine::Log::errorCount();
    ASSERT_FALSE(LdCenter::Init());
    ASSERT_FALSE(ModelCenter::Init());
    EXPECT_EQ(engine::Log::errorCount(), errors) << "a warning, not an error";
    // Comparing whole files shows that the start neither wiped the records nor wrote them anew
    // with default values.
    for (const auto& [name, bytes] : saved) EXPECT_EQ(datatest::ReadFile(env.UserFile(name)), bytes) << name;
    EXPECT_EQ(PlayerModel::CurCoin(), 1150);
    EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Rocket), 201);
    EXPECT_EQ(MissionModel::Pd.unlockMission, (std::vector<int32_t>{1}));
    EXPECT_TRUE(SettingModel::MusicSwitch());
    EXPECT_TRUE(GameGuideModel::Data().Headshot);
    EXPECT_EQ(engine::AtomicFile::exists(prefs + ".corrupt"), c.setAside);
    // The version is stored again, so the start after this one reads it.
    engine::Preferences::load();
    EXPECT_EQ(engine::Preferences::fileState(), engine::Preferences::FileState::Read);
    EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 130);
  }
}

TEST(ModelCenter, TheVersionWipeLeavesEveryOtherFileInTheUserFolder) {
  DataTestEnv env;
  const auto saved = PlayAFirstRunAndSaveEverything(env);
  // The set-aside copy of a record counts as save data and goes with the wipe, while the notes and
  // the subfolder below stay.
  datatest::WriteFile(env.UserFile("PdMission.corrupt"), "an old bad save");
  datatest::WriteFile(env.UserFile("notes.txt"), "the player's notes");
  datatest::WriteFile(env.UserFile("Pictures/cat.png"), "meow");
  engine::Preferences::setInt("versionCode", 121);  // saved by a version before the save format
  ModelCenter::CheckDeleteSaveData();
  for (const auto& [name, bytes] : saved) EXPECT_FALSE(env.UserFileExists(name)) << name;
  EXPECT_FALSE(env.UserFileExists("PdMission.corrupt"));
  EXPECT_EQ(datatest::ReadFile(env.UserFile("notes.txt")), "the player's notes");
  EXPECT_EQ(datatest::ReadFile(env.UserFile("Pictures/cat.png")), "meow");
  EXPECT_EQ(engine::Preferences::getInt("versionCode", -1), 130);
}

TEST(ModelCenter, EveryModelsRecordIsOneTheVersionWipeKnows) {
  DataTestEnv env;
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  const auto names = ModelCenter::RecordFileNames();
  ASSERT_EQ(names.size(), ModelCenter::Models.size());
  // The wipe goes by this list of names. A new model needs its file name added at the same
  // position, or its record would outlive a wipe.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ModelCenter::Models[i]->FileName(), names[i]);
}

TEST(ModelCenter, AFailedSaveKeepsItsProgressAndSucceedsOnceTheFolderIsWritableAgain) {
  DataTestEnv env;
  // The version is stored beforehand so that Init does not treat this as a first run and wipe.
  env.MarkInstalled();
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  PlayerModel::AddGold("test", 1000);  // saved at once
  ASSERT_TRUE(env.UserFileExists("PlayerDataSo"));
  const std::string user = env.DataDir + "/User";
  // The save folder is replaced by a file: nothing can be written under it, not even by root.
  std::filesystem::rename(user, env.DataDir + "/User.away");
  // A regular file now has the folder's name, so every path below it fails to open whatever the
  // user's rights are.
  datatest::WriteFile(user, "in the way");

  const int errors = engine::Log::errorCount();
  // The coins still change in memory, to 150 + 1000 + 7 = 1157. The failed direct save leaves the
  // wallet flagged, which lets later save points try again.
  PlayerModel::AddGold("test", 7);  // a direct save that fails
  SettingModel::PrefsData().musicSwitch = true;
  SettingModel::Instance()->IsAutoSave = true;
  EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();  // a save point: fails again
  EventSystemEx::Send<EGameEvent::GameFsmBattleClear>();  // and again
  // The wallet fails three times and the settings twice, yet only two errors are logged, one for
  // each record.
  EXPECT_EQ(engine::Log::errorCount() - errors, 2) << "each failing record is logged once";
  EXPECT_TRUE(ModelCenter::Models[0]->IsAutoSave) << "the wallet is still to be saved";
  EXPECT_TRUE(SettingModel::Instance()->IsAutoSave);

  // The folder comes back; the save at quit writes what was kept.
  std::filesystem::remove(user);
  std::filesystem::rename(env.DataDir + "/User.away", user);
  // Both models are still flagged, so quitting writes them. The wallet's flag is cleared only now
  // that its write has succeeded.
  EventSystemEx::Send<EGameEvent::ApplicationQuit>();
  EXPECT_FALSE(ModelCenter::Models[0]->IsAutoSave);
  EXPECT_EQ(engine::Log::errorCount() - errors, 2);
  datatest::ResetAll();  // the process ends

  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  EXPECT_EQ(PlayerModel::CurCoin(), 1157);
  EXPECT_TRUE(SettingModel::MusicSwitch());
}

TEST(ModelCenter, MissingTablesOrDefaultsStopStartUpWithAContentError) {
  struct Case {
    const char* remove;
    const char* file;
  };
  const Case cases[] = {
      {"Form/DtMission.txt", "Form/DtMission"},
      {"Form/DtGuns.txt", "Form/DtGuns"},
      {"Form/DtWeapon.txt", "Form/DtWeapon"},
      {"GameDataSo/PrefsData/PlayerDataSo.json", "GameDataSo/PrefsData/PlayerDataSo"},
      {"GameDataSo/PrefsData/PrefsSettingData.json", "GameDataSo/PrefsData/PrefsSettingData"},
  };
  for (const auto& c : cases) {
    DataTestEnv env(datatest::FixtureContent(), true);
    std::filesystem::remove(env.ContentFile(c.remove));
    // LdCenter::Init succeeds without any of these files, so the error has to come from
    // ModelCenter::Init, which reads them.
    ASSERT_FALSE(LdCenter::Init());
    ContentStatus error = ModelCenter::Init();
    ASSERT_TRUE(error) << c.remove;
    EXPECT_EQ(error->File, c.file);
  }
}

TEST(ModelCenter, LoadsTheShippedContent) {
  // The shipped folder is used in place, without a copy. The environment's destructor knows this
  // path and does not delete it.
  DataTestEnv env(datatest::ShippedContent());
  ContentStatus ld = LdCenter::Init();
  // The message is evaluated only when the assertion fails, so the empty status of a good start is
  // not dereferenced.
  ASSERT_FALSE(ld) << ld->Message();
  ContentStatus models = ModelCenter::Init();
  ASSERT_FALSE(models) << models->Message();
  // These values belong to the shipped tables and differ from the fixture's 150 coins and gun 102.
  // Rebalancing the game's defaults means updating them here.
  EXPECT_EQ(PlayerModel::CurCoin(), 200);
  EXPECT_EQ(WeaponModel::CurEquipId(EWeaponType::Sniper), 101);
  // Only the word "double" is looked for, so the sentence may be reworded. The missing-key text
  // does not contain it, so a lost entry fails as well.
  EXPECT_NE(DtLanguage::GetText("爆头伤害描述").find("double"), std::string::npos);
}

}  // namespace
