// The content validator: the shipped content passes, and each kind of fault planted in a copy
// of it is reported with its file and, for tables, its line and column.
#include "game/data/ContentValidator.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/data/DataTestEnv.h"

namespace {

// Replaces the first match, or every match when all is true, and returns the changed copy. The
// planted faults below are mostly made this way.
std::string Replace(std::string text, const std::string& from, const std::string& to, bool all = false) {
  size_t at = text.find(from);
  // An edit that matches nothing would plant no fault, and the case would then seem to blame the
  // validator. Failing here points at the outdated search text instead. The failure does not stop
  // the function, so the text comes back unchanged.
  if (at == std::string::npos) ADD_FAILURE() << "\"" << from << "\" is not in the file";
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    if (!all) break;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not matched again and the loop ends.
    at = text.find(from, at + to.size());
  }
  return text;
}

// Puts one fault on each line. The result serves as a failure message and also as text to search
// for expected faults.
std::string Describe(const std::vector<ContentFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += "  " + f.Describe() + "\n";
  return out;
}

TEST(ContentValidator, TheShippedContentIsSound) {
  // The content is read in place, since nothing is edited here. The planted-fault cases depend on
  // this result: they start from content without faults, so what they find comes from their own
  // edit.
  const auto faults = ContentValidator::Check(datatest::ShippedContent());
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

TEST(ContentValidator, AllFortyFiveStagesAreRequired) {
  const std::string content = datatest::MakeTempDir("content");
  // The small fixture is used instead of the shipped content because it lacks most stages: 45
  // required less the 3 present leaves 42 to be reported.
  std::filesystem::copy(datatest::FixtureContent(), content, std::filesystem::copy_options::recursive);
  const auto faults = ContentValidator::Check(content);
  int missing = 0;
  // The fixture may raise other faults as well, so only missing files under the stage folder are
  // counted. Searching backwards from position 0 can match only at the start, which makes the
  // rfind a prefix test.
  for (const auto& f : faults)
    if (f.Message.find("does not exist") != std::string::npos && f.File.rfind("GameDataSo/DataTable/Stage/", 0) == 0) ++missing;
  EXPECT_EQ(missing, 42) << "the fixture has stages 1, 2 and 45";
  std::filesystem::remove_all(content);
}

TEST(ContentValidator, ItemTemplatesNamedByTheTablesAreRequired) {
  const std::string content = datatest::MakeTempDir("content");
  std::filesystem::copy(datatest::ShippedContent(), content, std::filesystem::copy_options::recursive);
  // The tables stay as they are and still name these items, so each reference to a removed
  // template turns into a fault at the table row that makes it.
  std::filesystem::remove_all(content + "/Prefabs/Item");
  const std::string faults = Describe(ContentValidator::Check(content));
  for (const char* expected :
       {"Form/DtGuns.txt:2:1: the held gun \"pkGun101\" has no template Prefabs/Item/pkGun101.json",
        "the gun's display model \"pkWeaponUpgrade301\"", "Form/DtStageItem.txt:2:5: the stage item \"pkObj_ExplosiveBarrel\"",
        "Form/DtSceneItem.txt:2:1: the scene item \"pkSceneItem1\""})
    EXPECT_NE(faults.find(expected), std::string::npos) << expected << "\n" << faults;
  std::filesystem::remove_all(content);
}

// One deliberate mistake: a file relative to the content root, the edit that spoils it, and the
// report it must cause.
struct PlantedFault {
  const char* file;
  // Receives the whole text of the file and returns the whole new text. Some edits ignore the old
  // text and supply a complete replacement.
  std::function<std::string(const std::string&)> edit;
  const char* expected;  // part of one fault's "FILE:LINE:COLUMN: message"
};

TEST(ContentValidator, ReportsEachPlantedFaultWhereItIs) {
  const PlantedFault cases[] = {
      {"Form/DtZombie.txt", [](const std::string& t) { return Replace(t, "\r\n", "\n", true); },
       "Form/DtZombie.txt:1: the line ends with LF alone"},
      {"Form/DtZombie.txt", [](const std::string& t) { return Replace(t, "\t1\t100\t0\t1.0\t3.2\t", "\t1\tabc\t0\t1.0\t3.2\t"); },
       "Form/DtZombie.txt:3:5: hp: \"abc\" is not a whole number"},
      {"Form/DtZombie.txt", [](const std::string& t) { return Replace(t, "\tCourier\t5\t", "\tCourier\t1\t"); },
       "Form/DtZombie.txt:4:4: mission 1 already introduces zombie 1"},
      {"Form/DtZombie.txt", [](const std::string& t) { return t + "-2\tNobody\tNone\t0\t100\t0\t1\t1\t\t\t\t\t0\t\r\n"; },
       "Form/DtZombie.txt:18:1: character ids are 0 and up"},
      {"Form/DtZombie.txt", [](const std::string& t) { return Replace(t, "\r\n0\tWalker\t", "\r\n#0\tWalker\t"); },
       "Form/DtZombie.txt: the table has no row 0, the common walker"},
      {"Form/DtZombie.txt", [](const std::string& t) { return Replace(t, "\tConstruction Foreman\t15\t", "\tConstruction Foreman\t16\t"); },
       "GameDataSo/DataTable/Stage/15.json: mission 15 is a boss mission but no zombie kind has it as its missionId"},
      {"GameDataSo/DataTable/Stage/30.json",
       [](const std::string& t) { return Replace(t, "\"sceneTag\": \"S5\"", "\"sceneTag\": \"S1\""); },
       "GameDataSo/DataTable/Stage/30.json: the stage goes back to scene S1 after S5"},
      {"GameDataSo/DataTable/Stage/14.json",
       [](const std::string& t) { return Replace(t, "\"sceneTag\": \"S3\"", "\"sceneTag\": \"Gas\""); },
       "GameDataSo/DataTable/Stage: scene Gas has 8 stages; each scene has 6 or 7"},
      {"Form/DtWeapon.txt", [](const std::string& t) { return t + "1\t999\t1\t1,0,0\r\n"; },
       "Form/DtWeapon.txt:38:1: id: id 1 is used by an earlier row"},
      {"Form/DtWeapon.txt", [](const std::string& t) { return Replace(t, "26\t201\t100\t2,1,600|3,1,1200|4,0,0\r\n", ""); },
       "Form/DtWeapon.txt: gun 201 has no level row for Magazine"},
      {"Form/DtWeapon.txt", [](const std::string& t) { return Replace(t, "8\t101\t102\t", "8\t101\t5\t"); },
       "Form/DtWeapon.txt:9:3: weapon 101 already has attribute 5 in row 5"},
      {"Form/DtGuns.txt", [](const std::string& t) { return Replace(t, "\t12\t2\t", "\t9\t2\t"); },
       "Form/DtGuns.txt:6:4: mission 9 already gives gun 201"},
      {"Form/DtGuns.txt", [](const std::string& t) { return Replace(t, "101\t1\t", "99\t1\t"); },
       "Form/DtGuns.txt:2:1: weapon ids are 101 and up"},
      {"Form/DtMission.txt", [](const std::string& t) { return Replace(t, "id\ttitle\tdes", "id\ttitel\tdes"); },
       "Form/DtMission.txt:1:2: column \"titel\" is not a field"},
      {"Form/DtMission.txt", [](const std::string& t) { return Replace(t, "\r\n17\t", "\r\n#17\t"); },
       "Form/DtMission.txt: mission 17 has no row"},
      {"Form/DtLanguage.txt", [](const std::string& t) { return Replace(t, "致命一击\tFATAL BLOW\r\n", ""); },
       "Form/DtLanguage.txt: the game looks up \"致命一击\""},
      {"Form/DtLanguage.txt", [](const std::string& t) { return Replace(t, "\tShambler\r\n", "\tShamblr\r\n"); },
       "the table text \"Shambler\" has no language row"},
      {"Form/DtStageItem.txt", [](const std::string& t) { return Replace(t, "\t3\tpkObj_Alarm\tpksAlarmBell\t", "\t3\tpkObj_Alarm\t\t"); },
       "Form/DtStageItem.txt:3:6: an alarm needs the key of the sound"},
      {"Form/DtStageItem.txt", [](const std::string& t) { return Replace(t, "\tpksAlarmBell\t", "\tpksNoSuchBell\t"); },
       "Form/DtStageItem.txt:3:6: the sound \"pksNoSuchBell\" has no template Prefabs/Sound/pksNoSuchBell.json"},
      {"Prefabs/Ui/pkUiQuitConfirm.json", [](const std::string& t) { return Replace(t, "\"ButtonSound\"", "\"UiAni\""); },
       "Prefabs/Ui/pkUiQuitConfirm.json: the button pkUiQuitConfirm/Dim has no ButtonSound"},
      {"GameDataSo/DataTable/LdConfig.json",
       [](const std::string& t) { return Replace(t, "\"talkHoldTime\": 3", "\"talkHoldTime\": \"3\""); },
       "GameDataSo/DataTable/LdConfig.json: talkHoldTime: expected a number"},
      {"GameDataSo/DataTable/LdConfig.json", [](const std::string& t) { return Replace(t, "\"Damage\": 200", "\"Damage\": 100"); },
       "WeaponAttrMax.Damage is 100, below the largest level value 170"},
      {"GameDataSo/DataTable/LdConfig.json", [](const std::string& t) { return Replace(t, "\"Dna\": 4,", ""); },
       "FunctionOpenMission has no Dna"},
      {"GameDataSo/DataTable/LdShop.json",
       [](const std::string& t) { return Replace(t, "\"Usd\", \"BuyPrice\": 1,", "\"Usd\", \"BuyPrice\": 7,"); },
       "CoinDatum[3] is priced by LdIap key 7"},
      {"GameDataSo/DataTable/201.json", [](const std::string& t) { return Replace(t, "WeaponRocketDt", "WeaponBaseDtSo"); },
       "GameDataSo/DataTable/201.json: a rocket launcher's definition is a WeaponRocketDt"},
      {"GameDataSo/DataTable/102.json", [](const std::string& t) { return Replace(t, "\"GunCameraInfo\"", "\"GunCamera\""); },
       "GameDataSo/DataTable/102.json: GunCameraInfo is missing"},
      {"GameDataSo/PrefsData/PlayerDataSo.json", [](const std::string& t) { return Replace(t, "\"coin\": 200", "\"coin\": 2.5"); },
       "GameDataSo/PrefsData/PlayerDataSo.json: coin: expected a whole number"},
      {"GameDataSo/DataTable/Extra.json", [](const std::string&) { return std::string("{}"); },
       "GameDataSo/DataTable/Extra.json: no part of the game reads an asset at this path"},
      {"GameDataSo/DataTable/Stage/3.json",
       [](const std::string&) {
         // The cases above place gun 201, a rocket launcher, at mission 9, so a rocket stage at
         // mission 3 comes before the player can own one.
         return std::string(R"({ "id": 3, "eGameModeType": "ZombieClear", "eWeaponType": "Rocket", "sceneTag": "S1",
             "Zombies": [ {} ], "Refugees": [ { "id": 2 } ], "ZombieSpawnInfos": [ { "id": 1 } ] })");
       },
       "GameDataSo/DataTable/Stage/3.json: no Rocket is owned by mission 3"},
      {"GameDataSo/DataTable/Stage/4.json",
       [](const std::string&) {
         // Item 1 exists and item 12 does not, which shows that the index in the report points at
         // the offending entry, counted from 0.
         return std::string(R"({ "id": 4, "eGameModeType": "ZombieSiege", "sceneTag": "S1", "Zombies": [ {} ],
             "itemDatum": [ { "id": 1 }, { "id": 12 } ], "ZombieSpawnInfos": [ { "id": 1 } ] })");
       },
       "GameDataSo/DataTable/Stage/4.json: itemDatum[1].id 12 is not in DtStageItem"},
      {"GameDataSo/DataTable/Stage/4.json",
       [](const std::string&) {
         // The same stage without the unknown item. What remains is a siege whose only item is not
         // a safe house, so this rule is tested apart from the id check.
         return std::string(R"({ "id": 4, "eGameModeType": "ZombieSiege", "sceneTag": "S1", "Zombies": [ {} ],
             "itemDatum": [ { "id": 1 } ], "ZombieSpawnInfos": [ { "id": 1 } ] })");
       },
       "GameDataSo/DataTable/Stage/4.json: a siege needs a safe house"},
      {"GameDataSo/DataTable/Stage/10.json",
       [](const std::string&) {
         // Mission 10 comes after gun 201 is given at mission 9, so owning the rocket is no
         // obstacle. The fault lies in combining it with RefugeeProtect.
         return std::string(R"({ "id": 10, "eGameModeType": "RefugeeProtect", "eWeaponType": "Rocket", "sceneTag": "Gas", "Zombies": [ {} ],
             "Refugees": [ { "id": 100 } ], "ZombieSpawnInfos": [ { "id": 1 } ] })");
       },
       "GameDataSo/DataTable/Stage/10.json: a rocket stage in a refugee mode"},
      {"GameDataSo/DataTable/Stage/12.json",
       [](const std::string&) {
         // The weapon and the mode are both known values; it is the pair that is refused, because
         // the rifle is tied to ZombieClear.
         return std::string(
             R"({ "id": 12, "eGameModeType": "ZombieSiege", "eWeaponType": "AssaultRifle", "sceneTag": "Gas", "Zombies": [ {} ],
             "itemDatum": [ { "id": 3 } ], "ZombieSpawnInfos": [ { "id": 1 } ],
             "StagePlayerTfInfo": { "PlayerAngleOffset": { "Left": -60, "Right": 60 } } })");
       },
       "GameDataSo/DataTable/Stage/12.json: the assault rifle is for ZombieClear stages"},
      {"GameDataSo/DataTable/Stage/2.json",
       [](const std::string&) {
         // Id 3 does lead to a template, so a check that the id exists would pass. The validator
         // also has to see what kind of object pkSceneItem3 is.
         return std::string(R"({ "id": 2, "eGameModeType": "ZombieClear", "sceneTag": "S1", "Zombies": [ {} ],
             "ZombieSpawnInfos": [ { "id": 3 } ] })");
       },
       "GameDataSo/DataTable/Stage/2.json: ZombieSpawnInfos[0].id 3: the template pkSceneItem3 is no ZombieSpawn"},
      // Mission 5 brings the Runner; a gas tank first seen there too would wait for a later card.
      {"GameDataSo/DataTable/Stage/5.json",
       [](const std::string&) {
         // The Runner is not named in this JSON; it counts because mission 5 introduces it. Item 4
         // adds the Gas Tank, which brings the total to 2.
         return std::string(R"({ "id": 5, "eGameModeType": "ZombieClear", "sceneTag": "S1", "Zombies": [ {} ],
             "itemDatum": [ { "id": 4 } ], "ZombieSpawnInfos": [ { "id": 1 } ] })");
       },
       "GameDataSo/DataTable/Stage/5.json: the stage introduces 2 new things (zombie kind Runner, stage item Gas Tank)"},
  };
  for (const auto& c : cases) {
    // Each case gets a new copy of the shipped content, so it differs from content that passes by
    // one edit and no fault leaks into the next case.
    const std::string content = datatest::MakeTempDir("content");
    std::filesystem::copy(datatest::ShippedContent(), content, std::filesystem::copy_options::recursive);
    const std::string path = content + "/" + c.file;
    // The result is written even when the edit ignores its input, which is how Extra.json comes to
    // exist.
    datatest::WriteFile(path, c.edit(datatest::ReadFile(path)));
    const auto faults = ContentValidator::Check(content);
    bool found = false;
    for (const auto& f : faults) found = found || f.Describe().find(c.expected) != std::string::npos;
    // A non-fatal check, so a failed case still removes its directory and the remaining cases run.
    EXPECT_TRUE(found) << "expected a fault like \"" << c.expected << "\"; got:\n" << Describe(faults);
    std::filesystem::remove_all(content);
  }
}

}  // namespace
