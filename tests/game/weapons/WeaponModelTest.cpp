// The weapon model on the shipped tables: levels to values, upgrades, offers and when the
// upgrade screen follows a win.
#include "game/data/WeaponModel.h"

#include <gtest/gtest.h>

#include "game/data/DtWeapon.h"
#include "game/data/LdCenter.h"
#include "game/data/LdConfig.h"
#include "game/data/ModelCenter.h"
#include "game/data/WeaponBaseDtSo.h"
#include "game/weapons/WeaponsEvents.h"
#include "tests/game/data/DataTestEnv.h"

namespace {

using datatest::DataTestEnv;
using datatest::ShippedContent;

// The fixture loads the shipped tables into a fresh test environment and then the models. Tests
// change levels by event and read the results straight from WeaponModel's static getters.
class WeaponModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env = std::make_unique<DataTestEnv>(ShippedContent());
    // Both Init calls give a false result on success. The tables come before the models here and
    // again in the test that reloads the save.
    ASSERT_FALSE(LdCenter::Init());
    ASSERT_FALSE(ModelCenter::Init());
  }
  void TearDown() override { env.reset(); }
  // Levels are set through the upgrade event, so ownership checks and saving apply as well. The
  // handler runs inside Send, and the new level can be read on the next line.
  static void Level(int32_t weapon, EWeaponAttr attr, int32_t level) {
    EventSystemEx::Send<EGameEvent::WeaponUpAttr>(EdWeaponUpgradeAttribute(weapon, attr, level));
  }
  std::unique_ptr<DataTestEnv> env;
};

TEST_F(WeaponModelTest, LevelsIndexTheTableAndTheHighestLevelGainsExactlyTheCoefficient) {
  auto dt = WeaponModel::GetDt(101);
  ASSERT_NE(dt, nullptr);
  const int32_t maxZoom = DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::ZoomInSpeed);
  EXPECT_EQ(DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::Magazine), 2) << "three magazine rows";
  EXPECT_EQ(WeaponModel::GetClip(101), 5) << "level 0 is the first row";
  EXPECT_EQ(WeaponModel::GetAtk(101), 50);
  // Level 1 is the second magazine row, 5 to 6 rounds, and damage level 4 doubles 50 to 100.
  Level(101, EWeaponAttr::Magazine, 1);
  Level(101, EWeaponAttr::Damage, 4);
  EXPECT_EQ(WeaponModel::GetClip(101), 6);
  EXPECT_EQ(WeaponModel::GetAtk(101), 100);

  // One getter with the value expected at level 0 and at the top level. Despite its name,
  // gainAtMax is the full value at the top, not the difference from base.
  struct Case {
    EWeaponAttr attr;
    float (*get)(int32_t);
    float base, gainAtMax;
  };
  // Times shrink by the coefficient and animation speeds grow by it. With a coefficient of 0.25, a
  // time of 2 s would become 1.5 s and a speed of 1 would become 1.25.
  const Case cases[] = {
      {EWeaponAttr::ZoomInSpeed, &WeaponModel::GetZoomInTime, dt->inOpticalSightTime, dt->inOpticalSightTime * (1.f - dt->attrZoomInSpeed)},
      {EWeaponAttr::ZoomInSpeed, &WeaponModel::GetAniZoomInSpeed, 1.f, 1.f + dt->attrZoomInSpeed},
      {EWeaponAttr::ReloadSpeed, &WeaponModel::GetAniReloadSpeed, 1.f, 1.f + dt->attrReloadSpeed},
      {EWeaponAttr::Stability, &WeaponModel::GetStabilityTime, dt->attrStabilityDuration,
       dt->attrStabilityDuration * (1.f - dt->attrStabilitySpeed)},
  };
  for (const Case& c : cases) {
    // Setting level 0 first is needed because ZoomInSpeed appears in two cases, and the first
    // leaves it at its maximum.
    Level(101, c.attr, 0);
    EXPECT_FLOAT_EQ(c.get(101), c.base) << static_cast<int>(c.attr);
    Level(101, c.attr, DtWeapon::GetAttrMaxLevel(101, c.attr));
    EXPECT_FLOAT_EQ(c.get(101), c.gainAtMax) << static_cast<int>(c.attr);
  }
  // Half way up the table, half the gain.
  Level(101, EWeaponAttr::ZoomInSpeed, maxZoom / 2);
  // The halving is an integer division, so an odd maximum rounds down: 5 gives level 2 and two
  // fifths of the gain. The expected value uses the same rounded level.
  EXPECT_FLOAT_EQ(WeaponModel::GetZoomInTime(101),
                  dt->inOpticalSightTime * (1.f - dt->attrZoomInSpeed * static_cast<float>(maxZoom / 2) / static_cast<float>(maxZoom)));
  // The assault rifle's fire interval shrinks by its coefficient at the top level.
  auto ar = WeaponModel::GetDt(301);
  ASSERT_NE(ar, nullptr);
  // The gun has to be owned before its level is set, since upgrades of guns not owned are ignored.
  WeaponModel::AddWeapon(301);
  Level(301, EWeaponAttr::FireRate, DtWeapon::GetAttrMaxLevel(301, EWeaponAttr::FireRate));
  EXPECT_FLOAT_EQ(WeaponModel::GetFireRate(301), ar->attrFireRateBase * (1.f - ar->attrFireRate));
}

TEST_F(WeaponModelTest, UpgradesOfOwnedGunsAreSavedAndOthersIgnored) {
  Level(101, EWeaponAttr::Damage, 2);
  Level(201, EWeaponAttr::Damage, 3);  // not owned
  EXPECT_EQ(WeaponModel::GetLevelAttribute(101, EWeaponAttr::Damage), 2);
  // The ignored upgrade must not even create an entry for the gun in the saved data.
  EXPECT_FALSE(WeaponModel::Pd().Datum.contains(201));
  // A new run reads the level back from the save.
  env->MarkInstalled();
  // Dropping the models in memory while env stays alive means the level checked below can only
  // come from the save.
  ModelCenter::ResetForTests();
  ASSERT_FALSE(LdCenter::Init());
  ASSERT_FALSE(ModelCenter::Init());
  EXPECT_EQ(WeaponModel::GetLevelAttribute(101, EWeaponAttr::Damage), 2);
  EXPECT_EQ(WeaponModel::GetLevelAttribute(101, EWeaponAttr::Stability), 0) << "a missing attribute is level 0";
}

TEST_F(WeaponModelTest, CoinOffersRotateAndDropAttributesAtTheirMaximum) {
  WeaponModel::Equip(101);
  // Each call moves the rotation on, so the order and number of next() calls matter in this test.
  // Attribute 0 stands for no offer.
  auto next = [] {
    auto offer = WeaponModel::GetAttrUp(WeaponModel::EWeaponUpgradeType::Coin);
    return offer ? offer->AttrType : static_cast<EWeaponAttr>(0);
  };
  EXPECT_EQ(next(), EWeaponAttr::Damage);
  EXPECT_EQ(next(), EWeaponAttr::Stability);
  EXPECT_EQ(next(), EWeaponAttr::Damage) << "the rotation wraps";
  // GetUpAttrs is asked for a named attribute, and the class of the result tells how it is paid
  // for: Damage costs coins, FireRate is free on this gun.
  auto coin = WeaponModel::GetUpAttrs(101, EWeaponAttr::Damage);
  ASSERT_NE(dynamic_cast<WeaponUpAttrInfoCoin*>(coin.get()), nullptr);
  EXPECT_EQ(dynamic_cast<WeaponUpAttrInfoCoin*>(coin.get())->ExpendCoin, 150) << "the level row's cost";
  EXPECT_EQ(coin->AttrName, "DAMAGE");
  EXPECT_NE(dynamic_cast<WeaponUpAttrInfoFree*>(WeaponModel::GetUpAttrs(101, EWeaponAttr::FireRate).get()), nullptr);

  Level(101, EWeaponAttr::Damage, DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::Damage));
  // Three calls in a row show that the rotation skips Damage each time, not just once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next(), EWeaponAttr::Stability) << "damage is at its maximum";
  Level(101, EWeaponAttr::Stability, DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::Stability));
  EXPECT_EQ(WeaponModel::GetUpgradeCoin(), nullptr) << "both at their maximum: the coin cell is hidden";
  // Taken out of the rotation for the run, even when a level is lowered again.
  Level(101, EWeaponAttr::Damage, 0);
  EXPECT_EQ(WeaponModel::GetUpgradeCoin(), nullptr);
}

TEST_F(WeaponModelTest, PartOffersFollowTheGunTableAndStopAtTheTop) {
  WeaponModel::Equip(101);
  auto part = WeaponModel::GetUpgradePart();
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(part->PartData.attrType, static_cast<int32_t>(EWeaponAttr::Magazine));
  EXPECT_EQ(part->Level, 1) << "the level it upgrades to";
  EXPECT_EQ(part->Icon, "101_100");
  // Asking again moves on to the next part, so this second call gives Silencer instead of
  // Magazine.
  EXPECT_EQ(WeaponModel::GetUpgradePart()->PartData.attrType, static_cast<int32_t>(EWeaponAttr::Silencer));
  Level(101, EWeaponAttr::Sight, DtWeapon::GetAttrMaxLevel(101, EWeaponAttr::Sight));
  EXPECT_FALSE(WeaponModel::GetPart(101, EWeaponAttr::Sight).has_value());
  EXPECT_EQ(WeaponModel::GetUpgradePart()->PartData.attrType, static_cast<int32_t>(EWeaponAttr::Magazine)) << "the sight drops out";
}

TEST_F(WeaponModelTest, TheUpgradeScreenFollowsMissionsThreeFiveSevenWithBeginThreeAndIntervalTwo) {
  LdCenter::LdConfig->weaponUpBegin = 3;
  LdCenter::LdConfig->weaponUpInterval = 2;
  for (int mission = 0; mission <= 12; ++mission) {
    // For missions 0 to 12 this is true at 3, 5, 7, 9 and 11. The lower bound is needed: (1 - 3) %
    // 2 is also 0, and mission 1 would otherwise count.
    const bool expected = mission >= 3 && (mission - 3) % 2 == 0;
    EXPECT_EQ(WeaponModel::TryShowWeaponUp(mission), expected) << mission;
  }
  LdCenter::LdConfig->weaponUpInterval = 0;
  EXPECT_TRUE(WeaponModel::TryShowWeaponUp(3));
  EXPECT_FALSE(WeaponModel::TryShowWeaponUp(5)) << "interval 0: never after begin";
}

TEST_F(WeaponModelTest, ShowRowsPerTypeAndTheDeveloperDump) {
  const auto rows = WeaponModel::GetAttrInfo(101);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].AttrName, "DAMAGE");
  // At level 0 the row shows 50 now and 100 as the upper value, the same 100 that GetAtk gives at
  // damage level 4.
  EXPECT_EQ(rows[0].CurValue, 50);
  EXPECT_EQ(rows[0].UpperValue, 100);
  EXPECT_EQ(rows[1].AttrName, "MAGAZINE");
  Level(101, EWeaponAttr::Damage, 1);
  // Only the attribute that was raised is listed. The text is compared exactly, with its tabs and
  // line break.
  EXPECT_EQ(WeaponModel::GetWeaponInfo(101), "\t 武器属性：\n\t1:1\t");
  EXPECT_EQ(WeaponModel::GetWeaponInfo(999), "未获得此武器");
  EventSystemEx::Send<EGameEvent::DeleteWeapon>(EventInt(101));
  EXPECT_FALSE(WeaponModel::CheckWeapon(101));
}

}  // namespace
