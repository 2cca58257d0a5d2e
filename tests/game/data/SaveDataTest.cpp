// Save files: records round-trip with their map order, a kill mid-save leaves the previous
// save whole, and files cut short, of garbage, of the wrong shape or not files at all are
// moved aside as NAME.corrupt (earlier copies kept) while the game goes on from the default;
// clearing the records deletes nothing but the game's own files.
#include "game/data/SerializedPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/app/Log.h"
#include "engine/persist/AtomicFile.h"
#include "game/battle/MissionModel.h"
#include "game/data/CreaturesModel.h"
#include "game/data/PlayerPrefsData.h"
#include "game/data/WeaponModel.h"
#include "tests/game/data/DataTestEnv.h"

using datatest::DataTestEnv;

namespace {

// Returns the keys in iteration order, so that a map which came back sorted would fail the
// comparison.
std::vector<int32_t> Keys(const OrderedMap<int32_t, int32_t>& m) {
  std::vector<int32_t> k;
  for (const auto& [key, v] : m) k.push_back(key);
  return k;
}

TEST(SaveData, RecordsRoundTripAndMapsKeepInsertionOrder) {
  DataTestEnv env;
  WeaponModel::PdWeapon pd;
  // The ids go in as 301, 101, 201 and the attributes of 101 as 100, 1. Neither is ascending, so
  // sorting anywhere between saving and loading would show.
  pd.Datum[301][5] = 2;
  pd.Datum[101][100] = 1;
  pd.Datum[101][1] = 4;
  // The bare index creates an entry with an empty inner map. It has to come back as an empty
  // entry, not vanish from the file.
  pd.Datum[201];
  pd.Equips[3] = 301;
  pd.Equips[1] = 101;
  ASSERT_TRUE(SerializedPrefs::SaveData(pd));
  // Saved without a name, a record goes to a file named after its type.
  EXPECT_TRUE(env.UserFileExists("PdWeapon"));
  auto back = SerializedPrefs::PrefLoadData<WeaponModel::PdWeapon>();
  ASSERT_TRUE(back);
  std::vector<int32_t> weapons;
  for (const auto& [id, attrs] : back->Datum) weapons.push_back(id);
  EXPECT_EQ(weapons, (std::vector<int32_t>{301, 101, 201}));
  EXPECT_EQ(Keys(back->Datum.at(101)), (std::vector<int32_t>{100, 1}));
  EXPECT_EQ(back->Datum.at(101).at(1), 4);
  EXPECT_TRUE(back->Datum.at(201).empty());
  EXPECT_EQ(Keys(back->Equips), (std::vector<int32_t>{3, 1}));

  CreaturesModel::PdCreaturesKilledData kills;
  kills.Zombies[7] = {4, true};
  kills.Zombies[2] = {1, false};
  kills.Refuges[100] = 1;
  ASSERT_TRUE(SerializedPrefs::SaveData(kills));
  auto k = SerializedPrefs::PrefLoadData<CreaturesModel::PdCreaturesKilledData>();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Zombies.begin()->first, 7);
  EXPECT_EQ(k->Zombies.at(7).killed, 4);
  EXPECT_TRUE(k->Zombies.at(7).redState);
  EXPECT_FALSE(k->Zombies.at(2).redState);
  EXPECT_EQ(k->Refuges.at(100), 1);
}

TEST(SaveData, AKillDuringASaveLeavesThePreviousSaveWhole) {
  DataTestEnv env;
  PdMission before;
  before.curMissionId = 12;
  before.unlockMission = {1, 2, 3};
  ASSERT_TRUE(SerializedPrefs::SaveData(before));
  // The next save gets as far as its temporary file; the process dies before the rename.
  PdMission after = before;
  after.curMissionId = 13;
  after.unlockMission.push_back(12);
  // Encodes the record by hand so that only half of its bytes reach the temporary file, as if the
  // process had died while writing it.
  const auto bytes = RecordJson::to_cbor(JsonWriter::WriteRecord(after));
  ASSERT_TRUE(engine::AtomicFile::writeTemporary(env.UserFile("PdMission"), bytes.data(), bytes.size() / 2));
  // Proves that the leftover is really there; otherwise the later check that it is gone would pass
  // for nothing.
  ASSERT_TRUE(engine::AtomicFile::exists(env.UserFile("PdMission.tmp")));
  // The next start reads the previous save, whole.
  const int errors = engine::Log::errorCount();
  auto loaded = SerializedPrefs::PrefLoadData<PdMission>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->curMissionId, 12);
  EXPECT_EQ(loaded->unlockMission, (std::vector<int32_t>{1, 2, 3}));
  // An interrupted save is an expected event: the load logs no error and sets no file aside,
  // because the save itself is intact.
  EXPECT_EQ(engine::Log::errorCount(), errors);
  EXPECT_FALSE(engine::AtomicFile::exists(env.UserFile("PdMission.tmp"))) << "the leftover is dropped";
  EXPECT_FALSE(env.UserFileExists("PdMission.corrupt"));
}

struct BadFile {
  const char* what;
  std::string bytes;
};

// Two thirds of a valid record, so the bytes start out well formed and the fault shows only where
// they run out.
std::string CutShort() {
  PlayerPrefsData p;
  p.coin = 123456;
  p.diamond = 77;
  const auto bytes = RecordJson::to_cbor(JsonWriter::WriteRecord(p));
  return std::string(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * 2 / 3));
}
// Encodes any value as well-formed CBOR, for the cases where the bytes decode but the content does
// not fit the record.
std::string Cbor(const RecordJson& j) {
  const auto bytes = RecordJson::to_cbor(j);
  return std::string(bytes.begin(), bytes.end());
}

TEST(SaveData, UnreadableSavesAreMovedAsideAndTheDefaultIsUsed) {
  // The explicit length 25 keeps the zero byte in the garbage from ending the string after two
  // bytes. The last literal is split because the letter a is itself a hex digit and would be taken
  // into the escape before it.
  const BadFile cases[] = {
      {"cut short mid-file", CutShort()},
      {"garbage", std::string("\x9f\xff\x00garbage\x13\x37 not a record", 25)},
      {"empty", ""},
      {"a number, not a record", Cbor(RecordJson(42))},
      {"a field of the wrong kind", Cbor(RecordJson{{"coin", "lots"}, {"diamond", 3}, {"curMissionId", "far"}})},
      // A map whose one value claims to be an array of 2^64-1 items (found by fuzzing).
      {"an impossible array size", std::string("\xa1\x61"
                                               "a\x9b\xff\xff\xff\xff\xff\xff\xff\xff",
                                               12)},
  };
  for (const auto& c : cases) {
    // A new environment for each case, so that a .corrupt file left by one cannot satisfy the
    // checks of the next.
    DataTestEnv env;
    datatest::WriteFile(env.UserFile("PlayerDataSo"), c.bytes);
    const int errors = engine::Log::errorCount();
    auto wallet = SerializedPrefs::LoadData<PlayerPrefsData>("PlayerDataSo", true);
    ASSERT_TRUE(wallet) << c.what << ": the packaged default stands in";
    // 150 and 5 come from the packaged default. They differ from the 123456 and 77 of the cut file
    // and from the diamond 3 of the wrong-kind case, so a partly read save cannot pass for the
    // default.
    EXPECT_EQ(wallet->coin, 150) << c.what;
    EXPECT_EQ(wallet->diamond, 5) << c.what;
    EXPECT_FALSE(env.UserFileExists("PlayerDataSo")) << c.what;
    ASSERT_TRUE(env.UserFileExists("PlayerDataSo.corrupt")) << c.what;
    EXPECT_EQ(datatest::ReadFile(env.UserFile("PlayerDataSo.corrupt")), c.bytes) << c.what << ": kept as it was";
    EXPECT_EQ(engine::Log::errorCount() - errors, 1) << c.what;
    // Records without a packaged default come back as none, and their models start afresh.
    datatest::WriteFile(env.UserFile("PdMission"), c.bytes);
    EXPECT_FALSE(SerializedPrefs::PrefLoadData<PdMission>()) << c.what;
    EXPECT_TRUE(env.UserFileExists("PdMission.corrupt")) << c.what;
  }
}

TEST(SaveData, MissingFieldsOfASavedRecordReadAsDefaults) {
  DataTestEnv env;
  // One known field, one unknown and no unlockMission: the unknown one is ignored and the missing
  // one stays empty. Unlike a field of the wrong kind, neither makes the save corrupt.
  datatest::WriteFile(env.UserFile("PdMission"), Cbor(RecordJson{{"curMissionId", 9}, {"somethingNew", true}}));
  auto pd = SerializedPrefs::PrefLoadData<PdMission>();
  ASSERT_TRUE(pd);
  EXPECT_EQ(pd->curMissionId, 9);
  EXPECT_TRUE(pd->unlockMission.empty());
}

TEST(SaveData, LoadingWithoutDefaultOrPackagedCopy) {
  DataTestEnv env;
  EXPECT_FALSE(SerializedPrefs::LoadData<PdMission>("PdMission", false));
  const int errors = engine::Log::errorCount();
  EXPECT_FALSE(SerializedPrefs::LoadData<PlayerPrefsData>("NoSuchDefault", true));
  EXPECT_EQ(engine::Log::errorCount() - errors, 2) << "the missing asset, then the failed load";
  // The name is entered with its full path even though the load failed.
  EXPECT_EQ(SerializedPrefs::FileFullNames().at("NoSuchDefault"), env.UserFile("NoSuchDefault"));
}

TEST(SaveData, ClearingRecordsDeletesOnlyTheGamesOwnFiles) {
  DataTestEnv env;
  PdMission pd;
  ASSERT_TRUE(SerializedPrefs::SaveData(pd));
  datatest::WriteFile(env.UserFile("PdMission.tmp"), "half a save");
  datatest::WriteFile(env.UserFile("PdMission.corrupt"), "bad");
  datatest::WriteFile(env.UserFile("PdMission.corrupt.3"), "older bad");
  // The player's own things in a folder that happens to be called User.
  datatest::WriteFile(env.UserFile("holiday.jpg"), "photo");
  datatest::WriteFile(env.UserFile("Documents/letter.txt"), "dear");
  datatest::WriteFile(env.UserFile("PdMission.bak"), "a copy the player made");
  std::filesystem::create_directories(env.UserFile("PdWeapon"));  // a folder where a record would be
  datatest::WriteFile(env.UserFile("PdWeapon/inside"), "kept");

  // The 4 are PdMission itself, its .tmp, its .corrupt and the numbered .corrupt.3. The folder
  // named PdWeapon and the absent PlayerDataSo add nothing, and .bak is not an ending the game
  // writes, so that copy stays.
  EXPECT_EQ(SerializedPrefs::ClearRecords({"PdMission", "PdWeapon", "PlayerDataSo"}), 4);
  for (const char* gone : {"PdMission", "PdMission.tmp", "PdMission.corrupt", "PdMission.corrupt.3"})
    EXPECT_FALSE(env.UserFileExists(gone)) << gone;
  EXPECT_EQ(datatest::ReadFile(env.UserFile("holiday.jpg")), "photo");
  EXPECT_EQ(datatest::ReadFile(env.UserFile("Documents/letter.txt")), "dear");
  EXPECT_EQ(datatest::ReadFile(env.UserFile("PdMission.bak")), "a copy the player made");
  EXPECT_EQ(datatest::ReadFile(env.UserFile("PdWeapon/inside")), "kept");
  // A missing folder is made again.
  std::filesystem::remove_all(env.DataDir + "/User");
  // Nothing was there to delete, hence 0, but the call still has to leave a folder behind.
  EXPECT_EQ(SerializedPrefs::ClearRecords({"PdMission"}), 0);
  EXPECT_TRUE(std::filesystem::is_directory(SerializedPrefs::AbsoluteDirectoryPath()));
}

TEST(SaveData, EachCorruptionOfTheSameSaveKeepsTheEarlierCopies) {
  DataTestEnv env;
  const int copies = engine::AtomicFile::kCorruptCopies;
  // Seven bad saves in a row: the newest is NAME.corrupt, the earlier ones numbered after it,
  // and only the oldest beyond the kept few are gone.
  for (int i = 1; i <= copies + 2; ++i) {
    datatest::WriteFile(env.UserFile("PdMission"), "bad save " + std::to_string(i));
    EXPECT_FALSE(SerializedPrefs::PrefLoadData<PdMission>());
  }
  // With five copies kept, save 7 is in .corrupt, save 6 in .corrupt.1 and so on to save 3 in
  // .corrupt.4; saves 1 and 2 are gone. The unnumbered file counts as one of the five, so the
  // numbers end at copies - 1 and .corrupt.5 must not exist.
  EXPECT_EQ(datatest::ReadFile(env.UserFile("PdMission.corrupt")), "bad save " + std::to_string(copies + 2));
  for (int n = 1; n < copies; ++n)
    EXPECT_EQ(datatest::ReadFile(env.UserFile("PdMission.corrupt." + std::to_string(n))), "bad save " + std::to_string(copies + 2 - n))
        << n;
  EXPECT_FALSE(env.UserFileExists("PdMission.corrupt." + std::to_string(copies)));
  EXPECT_FALSE(env.UserFileExists("PdMission"));
}

TEST(SaveData, AFolderFifoOrOversizedFileInASavesPlaceIsSetAsideUnread) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  // The link to nowhere needs care because a check that follows links reports it as absent,
  // although the name is taken.
  const Case cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }},
      // Opening a FIFO for reading waits for a writer: the load must not.
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a link to nowhere", [](const std::string& p) { std::filesystem::create_symlink(p + ".nowhere", p); }},
      {"larger than any record",
       [](const std::string& p) {
         std::filesystem::create_directories(std::filesystem::path(p).parent_path());
         std::ofstream(p, std::ios::binary).close();
         // Growing an empty file to one byte over the limit gives the size without writing the
         // content out.
         std::filesystem::resize_file(p, SerializedPrefs::MaxRecordBytes + 1);
       }},
  };
  for (const auto& c : cases) {
    DataTestEnv env;
    // The folder has to exist first, since mkfifo and create_symlink do not make missing parents.
    std::filesystem::create_directories(env.DataDir + "/User");
    c.make(env.UserFile("PlayerDataSo"));
    const int errors = engine::Log::errorCount();
    auto wallet = SerializedPrefs::LoadData<PlayerPrefsData>("PlayerDataSo", true);
    ASSERT_TRUE(wallet) << c.what;
    EXPECT_EQ(wallet->coin, 150) << c.what << ": the packaged default stands in";
    EXPECT_FALSE(env.UserFileExists("PlayerDataSo")) << c.what;
    EXPECT_TRUE(env.UserFileExists("PlayerDataSo.corrupt")) << c.what;
    EXPECT_EQ(engine::Log::errorCount() - errors, 1) << c.what;
    // The next save writes a real file again.
    PlayerPrefsData p;
    // 9 differs from the packaged 150, so a load that fell back to the default would show. The
    // name is passed both times because this file is not named after its record type.
    p.coin = 9;
    ASSERT_TRUE(SerializedPrefs::SaveData("PlayerDataSo", p)) << c.what;
    EXPECT_EQ(SerializedPrefs::PrefLoadData<PlayerPrefsData>("PlayerDataSo")->coin, 9) << c.what;
  }
}

}  // namespace
