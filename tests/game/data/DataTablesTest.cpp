// The seven table holders on the fixture tables: lookups, derived indexes, the fallbacks
// and the index faults that make a table invalid.
#include <gtest/gtest.h>

#include "game/data/DtGuns.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtMission.h"
#include "game/data/DtSceneItem.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtWeapon.h"
#include "game/data/DtZombie.h"
#include "tests/game/data/DataTestEnv.h"

using datatest::DataTestEnv;

namespace {

// Runs the static table holders against small fixture tables and against deliberately broken
// copies of them. The holders keep their rows for the whole process, so a DataTestEnv has to be
// built before any read: it forgets what earlier tests loaded and sets the content root. Tests
// that overwrite or remove a table file pass true for a private copy, which leaves the shared
// fixture unchanged. A read answers a ContentStatus that tests false on success and otherwise
// carries the file and the problem. The ASSERTs here leave only this helper on failure, so the
// calling test still runs on.
void ReadAll() {
  ASSERT_FALSE(DtZombie::Read());
  ASSERT_FALSE(DtStageItem::Read());
  ASSERT_FALSE(DtSceneItem::Read());
  ASSERT_FALSE(DtLanguage::Read());
  ASSERT_FALSE(DtMission::Read());
  ASSERT_FALSE(DtGuns::Read());
  ASSERT_FALSE(DtWeapon::Read());
}

TEST(DataTables, CharactersAndTheZombieKindsMissionsIntroduce) {
  DataTestEnv env;
  ReadAll();
  const auto& walker = DtZombie::Get(1);
  EXPECT_EQ(walker.name, "Walker");
  EXPECT_EQ(walker.profession, "Clerk");
  EXPECT_FLOAT_EQ(walker.spd2, 3.f);
  EXPECT_EQ(walker.atn, 8);
  EXPECT_EQ(walker.talk3, "c");
  EXPECT_EQ(DtZombie::Get(100).hp, 80);
  // The lookup goes from mission to creature: mission 5 introduces kind 2, while mission 2
  // introduces nobody and gives -1.
  EXPECT_EQ(DtZombie::GetNewZombieId(1), 1);
  EXPECT_EQ(DtZombie::GetNewZombieId(5), 2);
  EXPECT_EQ(DtZombie::GetNewZombieId(2), -1);
  EXPECT_EQ(DtZombie::GetNewZombieId(0), -1) << "missionId 0 means none, never an index entry";
  // Row 0 is a zombie kind (the common walker); 99 is the last kind before the refugees.
  for (int32_t id : {0, 3, 99}) EXPECT_TRUE(DtZombie::IsZombieId(id)) << id;
  for (int32_t id : {-1, 100}) EXPECT_FALSE(DtZombie::IsZombieId(id)) << id;
  EXPECT_TRUE(DtZombie::IsRefugeeId(100));
  EXPECT_FALSE(DtZombie::IsRefugeeId(99));
  // IsZombieId(99) is true above although the fixture has no row 99. The id checks go by number
  // range, so a true answer does not mean that Get will find a row.
  EXPECT_THROW(DtZombie::Get(99), std::out_of_range);
}

TEST(DataTables, MissionRowsFallBackToRowZero) {
  DataTestEnv env;
  ReadAll();
  EXPECT_EQ(DtMission::GetZombieHp(3).title, "Three");
  // The sign of a mission id is ignored, so -3 finds row 3.
  EXPECT_EQ(DtMission::GetZombieHp(-3).title, "Three");
  EXPECT_EQ(DtMission::GetZombieHp(999).title, "Fallback");
  // INT32_MIN has no positive counterpart in 32 bits, so plain negation would overflow. It has to
  // end at the fallback row like any unknown id.
  EXPECT_EQ(DtMission::GetZombieHp(INT32_MIN).title, "Fallback");
}

TEST(DataTables, GunsTheirPartsAndWhoGivesThem) {
  DataTestEnv env;
  ReadAll();
  EXPECT_EQ(DtGuns::GetType(201), EWeaponType::Rocket);
  EXPECT_EQ(DtGuns::GetTypeI(301), 3);
  EXPECT_EQ(DtGuns::GetInitGiveGuns(), (std::vector<int32_t>{101, 102}));
  // The lookup answers a pointer that is null when the mission gives no gun, as for mission 6
  // below. The ASSERT stops the test before the next line would dereference null.
  ASSERT_NE(DtGuns::CheckMissionGive(9), nullptr);
  EXPECT_EQ(DtGuns::CheckMissionGive(9)->id, 201);
  EXPECT_EQ(DtGuns::CheckMissionGive(6), nullptr);
  EXPECT_EQ(DtGuns::GetAttr(101), (std::vector<EWeaponAttr>{EWeaponAttr::Magazine, EWeaponAttr::Silencer}));
  ASSERT_NE(DtGuns::GetPart(101, EWeaponAttr::Silencer), nullptr);
  EXPECT_EQ(DtGuns::GetPart(101, EWeaponAttr::Silencer)->title, "SILENCER");
  // Null covers both a gun that has parts but not this one (101) and a gun with no parts at all
  // (102).
  EXPECT_EQ(DtGuns::GetPart(101, EWeaponAttr::Sight), nullptr);
  EXPECT_EQ(DtGuns::GetPart(102, EWeaponAttr::Magazine), nullptr);
  EXPECT_TRUE(DtGuns::GetAttr(102).empty());
  // The size is asserted first so that index 2 exists on the next line.
  ASSERT_EQ(DtGuns::TempDatum().size(), 4u);
  EXPECT_EQ(DtGuns::TempDatum()[2]->id, 201);
  EXPECT_THROW(DtGuns::GetData(5), std::out_of_range);
}

TEST(DataTables, WeaponLevels) {
  DataTestEnv env;
  ReadAll();
  // The maximum level is itself a valid level: 0 to 4 can be read, giving 50 up to 100. Level 5 is
  // one past the end and gives value 0 and a null info instead of throwing.
  EXPECT_EQ(DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::Damage), 4);
  EXPECT_EQ(DtWeapon::GetAttrValue(101, EWeaponAttr::Damage, 0), 50);
  EXPECT_EQ(DtWeapon::GetAttrValue(101, EWeaponAttr::Damage, 4), 100);
  EXPECT_EQ(DtWeapon::GetAttrValue(101, EWeaponAttr::Damage, 5), 0);
  EXPECT_EQ(DtWeapon::GetLevelInfo(101, EWeaponAttr::Damage, 5), nullptr);
  ASSERT_NE(DtWeapon::GetLevelInfo(101, EWeaponAttr::Damage, 2), nullptr);
  EXPECT_EQ(DtWeapon::GetLevelInfo(101, EWeaponAttr::Damage, 2)->consume, 300);
  EXPECT_EQ(DtWeapon::GetMaxInfo(101, EWeaponAttr::Magazine), 7);
  // An attribute the weapon has no data for gives the NoMaxValue marker here but level 0 on the
  // next line, so callers must test the two differently. An unknown weapon such as 999 also gives
  // level 0.
  EXPECT_EQ(DtWeapon::GetMaxInfo(101, EWeaponAttr::Stability), DtWeapon::NoMaxValue);
  EXPECT_EQ(DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::Stability), 0);
  EXPECT_EQ(DtWeapon::GetAttrMaxLevel(999, EWeaponAttr::Damage), 0);
  EXPECT_EQ(DtWeapon::Datum().at(101).size(), 2u);
}

TEST(DataTables, LanguageTextsAndTheMissingKeyText) {
  DataTestEnv env;
  ReadAll();
  EXPECT_EQ(DtLanguage::GetText("致命一击"), "FATAL BLOW");
  EXPECT_EQ(DtLanguage::GetText("空"), "") << "an empty English cell is an empty text, not the fallback";
  // An unknown key gives a fixed text and does not throw, unlike the id lookups of the other
  // tables.
  EXPECT_EQ(DtLanguage::GetText("没有这个"), "Blank, the developer forgot.");
}

TEST(DataTables, StageAndSceneItems) {
  DataTestEnv env;
  // Only the stage items are read here. ReadAll would load the scene items too, and the IsRead
  // check below would then fail.
  ASSERT_FALSE(DtStageItem::Read());
  EXPECT_EQ(DtStageItem::GetData(2).sPrefab, "pksAlarmBell");
  EXPECT_FLOAT_EQ(DtStageItem::GetData(1).eDelay1, 0.05f);
  EXPECT_THROW(DtStageItem::GetData(9), std::out_of_range);
  // Scene items are read on first lookup.
  EXPECT_FALSE(DtSceneItem::IsRead());
  EXPECT_EQ(DtSceneItem::GetData(2).name, "Crates");
}

TEST(DataTables, EachTableIsReadOnce) {
  DataTestEnv env(datatest::FixtureContent(), true);
  ReadAll();
  // A changed file is not read again within the run.
  datatest::WriteFile(env.ContentFile("Form/DtMission.txt"), "id\ttitle\tdes\r\n0\tChanged\tx\r\n");
  datatest::WriteFile(env.ContentFile("Form/DtGuns.txt"), "id\ttype\r\n");
  // Had the files been read again, mission 1 would fall back to the new row 0 and answer
  // "Changed", and the gun table would have a header and no rows.
  ReadAll();
  EXPECT_EQ(DtMission::GetZombieHp(1).title, "One");
  EXPECT_EQ(DtGuns::Datum().size(), 4u);
}

TEST(DataTables, TablesThatCannotBuildTheirIndexesAreErrors) {
  struct Case {
    const char* file;
    std::string text;
    ContentStatus (*read)();
    const char* mentions;
  };
  // In each text two rows claim the same index key: zombies 1 and 2 both belong to mission 3, guns
  // 101 and 102 are both given by mission 4, and weapon 101 has attribute type 1 twice. The zombie
  // and gun rows have fewer cells than their headers, which the reader accepts, so the error comes
  // from the index and names the key.
  const Case cases[] = {
      {"Form/DtZombie.txt",
       "id\tmissionId\tname\tprofession\thp\tdef\tspd1\tspd2\tdes1\ttalk1\ttalk2\ttalk3\tatn\tdes2\r\n1\t3\r\n2\t3\r\n", &DtZombie::Read,
       "mission 3"},
      {"Form/DtGuns.txt", "id\ttype\tgiveMissionId\tgetType\tname\tL_Parts\r\n101\t1\t4\t2\r\n102\t1\t4\t2\r\n", &DtGuns::Read,
       "mission 4"},
      {"Form/DtWeapon.txt", "id\tweaponId\tattrType\tL_LevelInfo\r\n1\t101\t1\t1,0,0\r\n2\t101\t1\t2,0,0\r\n", &DtWeapon::Read,
       "weapon 101"},
  };
  for (const auto& c : cases) {
    // A new environment for every case forgets the loaded tables. Without it a holder that was
    // already read would not look at the next file.
    DataTestEnv env(datatest::FixtureContent(), true);
    datatest::WriteFile(env.ContentFile(c.file), c.text);
    ContentStatus error = c.read();
    ASSERT_TRUE(error) << c.file;
    EXPECT_NE(error->Problem.find(c.mentions), std::string::npos) << error->Message();
  }
}

TEST(DataTables, EmptyHeaderOnlyOrColumnShortTablesAreContentErrorsWhenTheyLoad) {
  // Here problem is the whole expected text, compared for equality, so rewording a message means
  // changing it here too.
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    ContentStatus (*read)();
    bool (*isRead)();
    const char* problem;
  };
  const Case cases[] = {
      {"empty", "Form/DtMission.txt", "", &DtMission::Read, &DtMission::IsRead, "the table is empty (no header line)"},
      {"header only", "Form/DtMission.txt", "id\ttitle\tdes\r\n", &DtMission::Read, &DtMission::IsRead,
       "the table has a header but no rows"},
      {"no title column", "Form/DtMission.txt", "id\tdes\r\n0\tx\r\n", &DtMission::Read, &DtMission::IsRead,
       "the header has no column \"title\""},
      {"no fallback row", "Form/DtMission.txt", "id\ttitle\tdes\r\n1\ta\tb\r\n", &DtMission::Read, &DtMission::IsRead,
       "row 0 (the fallback of missions without a row of their own) is missing"},
      {"every row bad", "Form/DtMission.txt", "id\ttitle\tdes\r\n0\ta\tb\tc\r\n", &DtMission::Read, &DtMission::IsRead,
       "no row could be read: Form/DtMission:2:4: the row has 4 cells but the header only 3"},
      {"language, blank lines only", "Form/DtLanguage.txt", "\r\n\r\n", &DtLanguage::Read, &DtLanguage::IsRead,
       "the table is empty (no header line)"},
      {"language without en", "Form/DtLanguage.txt", "key\r\na\r\n", &DtLanguage::Read, &DtLanguage::IsRead,
       "the header has no column \"en\""},
      {"scene items, header only", "Form/DtSceneItem.txt", "id\tname\n", &DtSceneItem::Read, &DtSceneItem::IsRead,
       "the table has a header but no rows"},
      {"stage items without hp", "Form/DtStageItem.txt", "id\tname\n1\tbarrel\n", &DtStageItem::Read, &DtStageItem::IsRead,
       "the header has no column \"des\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataTestEnv env(datatest::FixtureContent(), true);
    datatest::WriteFile(env.ContentFile(c.file), c.text);
    ContentStatus error = c.read();
    ASSERT_TRUE(error);
    // Errors name a table without its extension. Cutting the last 4 characters turns
    // "Form/DtMission.txt" into "Form/DtMission".
    EXPECT_EQ(error->File, std::string(c.file).substr(0, std::string(c.file).size() - 4));
    EXPECT_EQ(error->Problem, c.problem);
    EXPECT_FALSE(c.isRead()) << "nothing of a faulty table is kept";
  }
}

TEST(DataTables, MissingTablesAreStartUpErrorsNamingTheFile) {
  DataTestEnv env(datatest::FixtureContent(), true);
  std::filesystem::remove(env.ContentFile("Form/DtLanguage.txt"));
  ContentStatus error = DtLanguage::Read();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->File, "Form/DtLanguage");
  EXPECT_FALSE(DtLanguage::IsRead());
  // Without a loaded table GetText still answers the missing-key text, so callers can show
  // something, whereas direct access through Data throws.
  EXPECT_EQ(DtLanguage::GetText("致命一击"), "Blank, the developer forgot.");
  EXPECT_THROW(DtLanguage::Data(), std::logic_error);
}

}  // namespace
