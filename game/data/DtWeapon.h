// DtWeapon: the weapon level table "DtWeapon" — for each gun and attribute, the value, the
// shown gain and the coin cost of every level (level 0 first). Read when WeaponModel is
// created; WeaponModel turns levels into the numbers the weapons use.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"
#include "game/weapons/EWeaponType.h"

// One level of one attribute; a cell lists them as "value,upV,consume|value,upV,consume".
struct DtLevelInfo {
  int32_t value = 0;    // the attribute's value at this level
  int32_t upV = 0;      // the gain shown for the upgrade from this level
  int32_t consume = 0;  // coins that upgrade costs
  static const FieldTable<DtLevelInfo>& Fields();
};

struct DtWeaponLevelData {
  int32_t id = 0;        // row key
  int32_t weaponId = 0;  // a DtGuns id
  int32_t attrType = 0;  // EWeaponAttr
  std::vector<DtLevelInfo> L_LevelInfo;
  static const FieldTable<DtWeaponLevelData>& Fields();
};

class DtWeapon {
 public:
  // Not a level: what GetMaxInfo answers for an attribute the weapon has no table for.
  static constexpr int32_t NoMaxValue = 999999;

  // Reads the table once; a missing table or two rows for one weapon and attribute is an error.
  static ContentStatus Read();
  static bool IsRead() { return _tempDatum.has_value(); }
  // The level rows as read.
  static const OrderedMap<int32_t, DtWeaponLevelData>& TempDatum();
  // weaponId → attribute → levels.
  static const OrderedMap<int32_t, OrderedMap<int32_t, std::vector<DtLevelInfo>>>& Datum() { return _datum; }

  // The level's record, or nullptr when the weapon, the attribute or the level is missing.
  static const DtLevelInfo* GetLevelInfo(int32_t weaponId, EWeaponAttr attr, int32_t level);
  // The level's value, or 0.
  static int32_t GetAttrValue(int32_t weaponId, EWeaponAttr attr, int32_t level);
  // The highest level index (the number of levels minus one), or 0 without a table.
  static int32_t GetAttrMaxLevel(int32_t weaponId, EWeaponAttr attr);
  // The value of the highest level, or NoMaxValue.
  static int32_t GetMaxInfo(int32_t weaponId, EWeaponAttr attr);
  static void ResetForTests();
  HG_STATIC_RESET(DtWeapon, ResetForTests);

 private:
  static const std::vector<DtLevelInfo>* Levels(int32_t weaponId, EWeaponAttr attr);
  static std::optional<OrderedMap<int32_t, DtWeaponLevelData>> _tempDatum;
  static OrderedMap<int32_t, OrderedMap<int32_t, std::vector<DtLevelInfo>>> _datum;
};
