/*
 * Loads the weapon level rows and regroups them by weapon and then attribute, so that a level is
 * found by two map lookups and an index. Read fills both statics together or leaves both alone.
 * The query methods all go through Levels, and each turns a missing list into its own default.
 */
#include "game/data/DtWeapon.h"

#include <stdexcept>
#include <string>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<int32_t, DtWeaponLevelData>> DtWeapon::_tempDatum;
OrderedMap<int32_t, OrderedMap<int32_t, std::vector<DtLevelInfo>>> DtWeapon::_datum;

const FieldTable<DtLevelInfo>& DtLevelInfo::Fields() {
  static const FieldTable<DtLevelInfo> fields =
      FieldTable<DtLevelInfo>().Int("value", &DtLevelInfo::value).Int("upV", &DtLevelInfo::upV).Int("consume", &DtLevelInfo::consume);
  return fields;
}

const FieldTable<DtWeaponLevelData>& DtWeaponLevelData::Fields() {
  using D = DtWeaponLevelData;
  static const FieldTable<D> fields =
      FieldTable<D>().Int("id", &D::id).Int("weaponId", &D::weaponId).Int("attrType", &D::attrType).List("L_LevelInfo", &D::L_LevelInfo);
  return fields;
}

ContentStatus DtWeapon::Read() {
  if (_tempDatum) return std::nullopt;
  auto rows = ReadTable::ReadDataTableByResources<DtWeaponLevelData>("DtWeapon");
  if (!rows) return ContentError{"Form/DtWeapon", "the table does not exist or cannot be read"};
  if (auto fault = ReadTable::RequireColumnsAndRows<DtWeaponLevelData>(rows->size())) return fault;
  // Built in a local, so the early return below leaves _tempDatum and _datum as they were.
  OrderedMap<int32_t, OrderedMap<int32_t, std::vector<DtLevelInfo>>> datum;
  for (const auto& [id, row] : *rows) {
    // The index operator creates a weapon's inner map at its first row. Rows for weapon 3 with
    // attributes 0 and 1 share one map; a second row for weapon 3 with attribute 0 makes insert
    // return false and ends the read.
    if (!datum[row.weaponId].insert(row.attrType, row.L_LevelInfo))
      return ContentError{"Form/DtWeapon", "row " + std::to_string(id) + " repeats attribute " + std::to_string(row.attrType) +
                                               " of weapon " + std::to_string(row.weaponId)};
  }
  _tempDatum = std::move(rows);
  _datum = std::move(datum);
  return std::nullopt;
}

const OrderedMap<int32_t, DtWeaponLevelData>& DtWeapon::TempDatum() {
  if (!_tempDatum) throw std::logic_error("the weapon level table DtWeapon is not loaded");
  return *_tempDatum;
}

// The pointer leads into _datum and is valid until ResetForTests clears it. Before Read the map is
// empty, so the answer is nullptr.
const std::vector<DtLevelInfo>* DtWeapon::Levels(int32_t weaponId, EWeaponAttr attr) {
  auto w = _datum.find(weaponId);
  if (w == _datum.end()) return nullptr;
  auto a = w->second.find(static_cast<int32_t>(attr));
  return a == w->second.end() ? nullptr : &a->second;
}

const DtLevelInfo* DtWeapon::GetLevelInfo(int32_t weaponId, EWeaponAttr attr, int32_t level) {
  const auto* levels = Levels(weaponId, attr);
  // A list of three levels accepts 0, 1 and 2.
  if (!levels || level < 0 || static_cast<size_t>(level) >= levels->size()) return nullptr;
  return &(*levels)[static_cast<size_t>(level)];
}

int32_t DtWeapon::GetAttrValue(int32_t weaponId, EWeaponAttr attr, int32_t level) {
  const DtLevelInfo* info = GetLevelInfo(weaponId, attr, level);
  // A result of 0 can also be a stored value; GetLevelInfo tells the two apart.
  return info ? info->value : 0;
}

int32_t DtWeapon::GetAttrMaxLevel(int32_t weaponId, EWeaponAttr attr) {
  const auto* levels = Levels(weaponId, attr);
  return levels ? static_cast<int32_t>(levels->size()) - 1 : 0;
}

int32_t DtWeapon::GetMaxInfo(int32_t weaponId, EWeaponAttr attr) {
  const auto* levels = Levels(weaponId, attr);
  if (!levels) return NoMaxValue;
  // An attribute that has a row but no levels gives 0, not NoMaxValue.
  return levels->empty() ? 0 : levels->back().value;
}

void DtWeapon::ResetForTests() {
  _tempDatum.reset();
  _datum.clear();
}
