// Authored data assets: paths by kind, the loaded-once cache and fresh copies, defaults for
// missing fields, derived classes named in the file, unreadable assets, and LdCenter.
#include "game/data/AssetSoMgr.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtMission.h"
#include "game/data/DtSceneItem.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtZombie.h"
#include "game/data/LdCenter.h"
#include "game/data/PlayerPrefsData.h"
#include "game/data/StageSo.h"
#include "game/data/WeaponBaseDtSo.h"
#include "game/data/WeaponRocketDt.h"
#include "tests/game/data/DataTestEnv.h"

using datatest::DataTestEnv;
using FileType = AssetSoMgr::FileType;

namespace {

// Stage, stage item and refugee files each have a folder of their own, while other tables sit
// directly under DataTable. Saved-data defaults live in a separate PrefsData branch. The paths
// carry no file extension.
TEST(AssetSoMgr, PathsByKind) {
  EXPECT_EQ(AssetSoMgr::CombineFileName("7", FileType::Stage), "GameDataSo/DataTable/Stage/7");
  EXPECT_EQ(AssetSoMgr::CombineFileName("a", FileType::StageItem), "GameDataSo/DataTable/StageItem/a");
  EXPECT_EQ(AssetSoMgr::CombineFileName("b", FileType::Refugee), "GameDataSo/DataTable/Refugee/b");
  EXPECT_EQ(AssetSoMgr::CombineFileName("LdShop", FileType::DataTable), "GameDataSo/DataTable/LdShop");
  EXPECT_EQ(AssetSoMgr::CombineFileName("PlayerDataSo", FileType::Prefs), "GameDataSo/PrefsData/PlayerDataSo");
}

TEST(AssetSoMgr, GetSoKeepsOneCopyAndLoadAssetSoDataMakesNewOnes) {
  DataTestEnv env;
  auto a = AssetSoMgr::GetSo<WeaponBaseDtSo>(101);
  auto b = AssetSoMgr::GetSo<WeaponBaseDtSo>(101);
  ASSERT_TRUE(a);
  // Comparing addresses rather than values is what proves that both calls share one object.
  EXPECT_EQ(a.get(), b.get());
  // The game may change its copy; the next GetSo sees the change, a fresh load does not.
  a->attrSightRangeBase = 1.f;
  EXPECT_FLOAT_EQ(AssetSoMgr::GetSo<WeaponBaseDtSo>(101)->attrSightRangeBase, 1.f);
  // Both loads happen after the cached copy was set to 1, yet they read 18 from the file. So
  // LoadAssetSoData neither hands out the cached object nor picks up its changes, and each call
  // builds a separate one.
  auto c = AssetSoMgr::LoadAssetSoData<WeaponBaseDtSo>("101", FileType::DataTable);
  auto d = AssetSoMgr::LoadAssetSoData<WeaponBaseDtSo>("101", FileType::DataTable);
  ASSERT_TRUE(c && d);
  EXPECT_NE(c.get(), d.get());
  EXPECT_FLOAT_EQ(c->attrSightRangeBase, 18.f);
}

TEST(AssetSoMgr, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  DataTestEnv env;
  auto gun = AssetSoMgr::GetSo<WeaponBaseDtSo>(101);
  ASSERT_TRUE(gun);
  EXPECT_FLOAT_EQ(gun->inOpticalSightTime, 0.5f);
  EXPECT_FLOAT_EQ(gun->outOpticalSightTime, 0.4f);
  EXPECT_FLOAT_EQ(gun->attrSightRangeV, 0.5f);
  ASSERT_TRUE(gun->GunCameraInfo);
  EXPECT_FLOAT_EQ(gun->GunCameraInfo->InField, 40.f);
  auto config = AssetSoMgr::GetLd<LdConfig>(FileType::DataTable);
  // A loaded config is itself the check for unknown fields: had the extra field been treated as an
  // error, the pointer would be empty.
  ASSERT_TRUE(config) << "the fixture's LdConfig carries a field the game does not know";
  EXPECT_FLOAT_EQ(config->talkHoldTime, 2.5f);
  EXPECT_FLOAT_EQ(config->inspectWeaponTime, 16.f);
  EXPECT_EQ(config->refugeAnglesVertical, engine::Vec2(-10.f, 10.f));
}

TEST(AssetSoMgr, TheRocketIsARocketDefinition) {
  DataTestEnv env;
  auto asBase = AssetSoMgr::GetSo<WeaponBaseDtSo>(201);
  ASSERT_TRUE(asBase);
  // GetSo was asked for the base class, so only the dynamic type shows which class the file named.
  auto rocket = std::dynamic_pointer_cast<WeaponRocketDt>(asBase);
  ASSERT_TRUE(rocket);
  EXPECT_FLOAT_EQ(rocket->RocketRadius, 9.5f);
  EXPECT_FLOAT_EQ(rocket->inOpticalSightTime, 0.6f);
  // A file that names a plain weapon definition is not a rocket one.
  EXPECT_FALSE(AssetSoMgr::GetSo<WeaponRocketDt>(101));
  // A file that names no class reads as the class asked for.
  std::string problem;
  // An empty object names no assetType, so the class passed as the second argument decides what is
  // built.
  EXPECT_TRUE(std::dynamic_pointer_cast<WeaponRocketDt>(AssetSoMgr::ParseAsset("{}", "WeaponRocketDt", problem)));
  // The class default is 8, so the 9.5 read above can only have come from the asset.
  EXPECT_FLOAT_EQ(WeaponRocketDt().RocketRadius, 8.f);
}

TEST(AssetSoMgr, StagesAndTheirRecords) {
  DataTestEnv env;
  auto stage = AssetSoMgr::GetStage(1);
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->eGameModeType, EGameModeType::ZombieClear);
  EXPECT_EQ(stage->sceneTag, ESceneTag::S1);
  EXPECT_EQ(stage->StagePlayerTfInfo.PlayerBirthPos, engine::Vec3(2.f, 12.f, -30.f));
  EXPECT_FLOAT_EQ(stage->StagePlayerTfInfo.PlayerAngleOffset.Right, 60.f);
  EXPECT_FLOAT_EQ(stage->GameEnvironmentInfo.SceneFogInfo.FogEnd, 160.f);
  EXPECT_EQ(stage->GameEnvironmentInfo.SceneCameraInfo.Color, engine::Vec4(0.3f, 0.35f, 0.4f, 1.f));
  EXPECT_FLOAT_EQ(stage->GameEnvironmentInfo.TargetLightInfo.Intensity, 0.f) << "an absent record is left empty";
  ASSERT_EQ(stage->Zombies.size(), 2u);
  // 0.7071068 is both the sine and the cosine of 45 degrees. A quaternion holds half angles, so
  // equal y and w of this size mean a quarter turn about the vertical axis.
  EXPECT_NEAR(stage->Zombies[1].birthRotation.y, 0.7071068f, 1e-6f);
  EXPECT_NEAR(stage->Zombies[1].birthRotation.w, 0.7071068f, 1e-6f);
  // The constructor takes w first, so this is the identity rotation and not a half turn about x.
  EXPECT_EQ(stage->itemDatum[0].birthRotation, engine::Quat(1.f, 0.f, 0.f, 0.f)) << "a missing rotation is no rotation";
  ASSERT_EQ(stage->ZombieSpawnInfos.size(), 1u);
  EXPECT_EQ(stage->ZombieSpawnInfos[0].Count, 3);
  EXPECT_FLOAT_EQ(stage->ZombieSpawnInfos[0].BirthTime, 2.5f);
  EXPECT_EQ(stage->ZombieSpawnInfos[0].id, 1);
  EXPECT_TRUE(stage->Refugees.empty());
  EXPECT_EQ(AssetSoMgr::GetStage(2)->eWeaponType, EWeaponType::AssaultRifle);
}

TEST(AssetSoMgr, AMissingStageIsLoggedAndYieldsNone) {
  DataTestEnv env;
  // The error count is a running total that earlier tests may have raised, so only the difference
  // is compared.
  const int before = engine::Log::errorCount();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(AssetSoMgr::GetStage(7));
  // This call also ends the capture, so it comes before the checks to let their messages reach the
  // console.
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("该文件不存在：GameDataSo/DataTable/Stage/7"), std::string::npos) << log;
  EXPECT_EQ(engine::Log::errorCount() - before, 1);
  // The caller only gets an empty pointer; the path and the reason have to be fetched from
  // LastFailure afterwards.
  ASSERT_TRUE(AssetSoMgr::LastFailure());
  EXPECT_EQ(AssetSoMgr::LastFailure()->Path, "GameDataSo/DataTable/Stage/7");
  EXPECT_EQ(AssetSoMgr::LastFailure()->Problem, "the file does not exist");
}

TEST(AssetSoMgr, StagesAndWeaponsWithTheSameNumberDoNotShareACacheEntry) {
  DataTestEnv env(datatest::FixtureContent(), true);
  datatest::WriteFile(env.ContentFile("GameDataSo/DataTable/1.json"), "{ \"attrSightRangeBase\": 20 }");
  // Stage 1 is loaded first on purpose. A cache keyed by the number alone would then find a
  // StageSo under 1 when the weapon is asked for; the two differ only in path, Stage/1 against 1.
  ASSERT_TRUE(AssetSoMgr::GetStage(1));
  auto weapon = AssetSoMgr::GetSo<WeaponBaseDtSo>(1);
  ASSERT_TRUE(weapon);
  EXPECT_FLOAT_EQ(weapon->attrSightRangeBase, 20.f);
}

TEST(AssetSoMgr, UnreadableAssetsYieldNoneWithTheProblem) {
  struct Case {
    const char* what;
    std::string json;
    const char* problem;
  };
  // A bad asset is refused as a whole instead of falling back to defaults for the broken part.
  // Faults inside nested records are named by a dotted path, such as GunCameraInfo.InField. The
  // last case is valid JSON but far over the 256-level limit, which keeps a recursive reader from
  // running out of stack.
  const Case cases[] = {
      {"not JSON", "{ \"attrSightRangeBase\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "does not hold a JSON object"},
      {"a field of the wrong kind", "{ \"GunCameraInfo\": { \"InField\": \"wide\" } }", "GunCameraInfo.InField: expected a number"},
      {"a vector of the wrong size", "{ \"recoilBaseV\": [1, 2, 3] }", "recoilBaseV: expected an array of 2 numbers"},
      {"an unknown class", "{ \"assetType\": \"Banana\" }", "\"Banana\" is not a kind of asset"},
      {"nested 200000 levels", "{\"extra\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
       "arrays and objects nest deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    // The cases all overwrite the same 101.json, so each gets its own environment. A copy of 101
    // still cached from earlier would make the load succeed and hide the broken file.
    DataTestEnv env(datatest::FixtureContent(), true);
    datatest::WriteFile(env.ContentFile("GameDataSo/DataTable/101.json"), c.json);
    EXPECT_FALSE(AssetSoMgr::GetSo<WeaponBaseDtSo>(101)) << c.what;
    ASSERT_TRUE(AssetSoMgr::LastFailure()) << c.what;
    EXPECT_NE(AssetSoMgr::LastFailure()->Problem.find(c.problem), std::string::npos)
        << c.what << ": " << AssetSoMgr::LastFailure()->Problem;
  }
}

TEST(AssetSoMgr, EnumsReadByNameOrNumberAndRejectUnknownValues) {
  std::string problem;
  // Numbers map to the enum's own values: 6 reads as Repairs and 3 as RefugeeSiege.
  auto byNumber = std::dynamic_pointer_cast<StageSo>(AssetSoMgr::ParseAsset("{\"sceneTag\": 6, \"eGameModeType\": 3}", "StageSo", problem));
  ASSERT_TRUE(byNumber) << problem;
  EXPECT_EQ(byNumber->sceneTag, ESceneTag::Repairs);
  EXPECT_EQ(byNumber->eGameModeType, EGameModeType::RefugeeSiege);
  // A number is checked against the known values instead of simply being cast, so 9 fails just as
  // an unknown name does.
  EXPECT_FALSE(AssetSoMgr::ParseAsset("{\"sceneTag\": 9}", "StageSo", problem));
  EXPECT_NE(problem.find("sceneTag: 9 is not a known value"), std::string::npos) << problem;
  EXPECT_FALSE(AssetSoMgr::ParseAsset("{\"eWeaponType\": \"Bow\"}", "StageSo", problem));
  // Map keys are enum names too. An unknown key is reported like a field, with the key joined to
  // the map's name.
  EXPECT_FALSE(AssetSoMgr::ParseAsset("{\"WeaponAttrMax\": {\"Armour\": 3}}", "LdConfig", problem));
  EXPECT_NE(problem.find("WeaponAttrMax.Armour"), std::string::npos) << problem;
}

TEST(LdCenter, LoadsTheConfigurationAndTheStartUpTables) {
  DataTestEnv env;
  // Init returns an error status that is empty on success, so false is the good outcome here.
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_TRUE(LdCenter::LdConfig);
  EXPECT_EQ(LdCenter::LdConfig->weaponUpInterval, 2);
  EXPECT_EQ(LdCenter::LdConfig->FunctionOpenMission.at(EFunctionType::Dna), 4);
  EXPECT_FLOAT_EQ(LdCenter::LdConfig->GameOverLookAtInfos.at(ELookAtType::LiveZombie).StopDistance, 6.f);
  EXPECT_EQ(LdCenter::LdConfig->WeaponAttrMax.at(EWeaponAttr::Magazine), 40);
  ASSERT_TRUE(LdCenter::LdShop);
  ASSERT_EQ(LdCenter::LdShop->CoinDatum.size(), 1u);
  EXPECT_EQ(LdCenter::LdShop->CoinDatum[0].ShopRecommend, EShopRecommend::Good);
  EXPECT_EQ(LdCenter::LdShop->DiamondDatum[0].ShopRecommend, EShopRecommend::Non);
  EXPECT_FLOAT_EQ(LdCenter::Iap().at(1).Price, 1.99f);
  EXPECT_TRUE(DtZombie::IsRead());
  EXPECT_TRUE(DtStageItem::IsRead());
  EXPECT_TRUE(DtSceneItem::IsRead());
  EXPECT_TRUE(DtLanguage::IsRead());
  EXPECT_FALSE(DtMission::IsRead()) << "the mission table comes with MissionModel";
}

TEST(LdCenter, AMissingOrBrokenRequiredFileIsAContentErrorNamingIt) {
  struct Case {
    const char* remove;
    const char* breakWith;
    const char* file;
    const char* problem;
  };
  // Each case either deletes a file or overwrites one with broken JSON, and the null member marks
  // the step to leave out. Text tables under Form are required just as the JSON assets are.
  const Case cases[] = {
      {"GameDataSo/DataTable/LdIap.json", nullptr, "GameDataSo/DataTable/LdIap", "does not exist"},
      {nullptr, "GameDataSo/DataTable/LdShop.json", "GameDataSo/DataTable/LdShop", "not valid JSON"},
      {"GameDataSo/DataTable/LdConfig.json", nullptr, "GameDataSo/DataTable/LdConfig", "does not exist"},
      {"Form/DtZombie.txt", nullptr, "Form/DtZombie", "does not exist"},
      {"Form/DtSceneItem.txt", nullptr, "Form/DtSceneItem", "does not exist"},
  };
  for (const auto& c : cases) {
    DataTestEnv env(datatest::FixtureContent(), true);
    if (c.remove) std::filesystem::remove(env.ContentFile(c.remove));
    if (c.breakWith) datatest::WriteFile(env.ContentFile(c.breakWith), "{ oops");
    ContentStatus error = LdCenter::Init();
    // The status must hold an error before its members are read, so this check stops the test when
    // Init unexpectedly succeeds.
    ASSERT_TRUE(error) << c.file;
    // The reported name leaves out the extension, so LdIap.json and DtZombie.txt are both named by
    // their bare asset path.
    EXPECT_EQ(error->File, c.file);
    EXPECT_NE(error->Problem.find(c.problem), std::string::npos) << error->Message();
    EXPECT_NE(error->Message().find(c.file), std::string::npos);
  }
}

}  // namespace
