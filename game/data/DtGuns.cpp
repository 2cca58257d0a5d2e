/*
 * Loads the gun rows once and builds two indexes over them, one in file order and one by giving
 * mission. Both hold pointers into _datum, so rows and indexes must be dropped together. Read has
 * to succeed before lookups by gun id, which all pass through Datum and throw std::logic_error
 * otherwise.
 */
#include "game/data/DtGuns.h"

#include <stdexcept>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<int32_t, DtGunData>> DtGuns::_datum;
std::vector<const DtGunData*> DtGuns::_tempDatum;
OrderedMap<int32_t, const DtGunData*> DtGuns::_missionGive;

const FieldTable<DtGunPartData>& DtGunPartData::Fields() {
  static const FieldTable<DtGunPartData> fields = FieldTable<DtGunPartData>()
                                                      .Int("attrType", &DtGunPartData::attrType)
                                                      .Text("title", &DtGunPartData::title)
                                                      .Text("des", &DtGunPartData::des);
  return fields;
}

const FieldTable<DtGunData>& DtGunData::Fields() {
  static const FieldTable<DtGunData> fields = FieldTable<DtGunData>()
                                                  .Int("id", &DtGunData::id)
                                                  .Int("type", &DtGunData::type)
                                                  .Text("name", &DtGunData::name)
                                                  .Int("giveMissionId", &DtGunData::giveMissionId)
                                                  .Int("getType", &DtGunData::getType)
                                                  .List("L_Parts", &DtGunData::L_Parts);
  return fields;
}

ContentStatus DtGuns::Read() {
  // A repeated call reports success without reading again, which keeps pointers to rows handed out
  // earlier valid.
  if (_datum) return std::nullopt;
  _datum = ReadTable::ReadDataTableByResources<DtGunData>("DtGuns");
  if (!_datum) return ContentError{"Form/DtGuns", "the table does not exist or cannot be read"};
  if (auto fault = ReadTable::RequireColumnsAndRows<DtGunData>(_datum->size())) {
    // Dropping the rows keeps IsRead false after a fault and lets a later Read try again.
    _datum.reset();
    return fault;
  }
  _tempDatum.clear();
  _missionGive.clear();
  for (const auto& [id, row] : *_datum) {
    _tempDatum.push_back(&row);
    // For other get types giveMissionId is ignored, so those rows may share a value without
    // causing an error.
    if (row.getType != static_cast<int32_t>(EWeaponGetType::Mission)) continue;
    if (!_missionGive.insert(row.giveMissionId, &row)) {
      // The message is built before the reset because row and id refer into _datum. If guns 103
      // and 107 both name mission 12, the failed insert leaves 103 in the index, and the text
      // names 103 first, then 107.
      ContentError error{"Form/DtGuns", "guns " + std::to_string(_missionGive.at(row.giveMissionId)->id) + " and " + std::to_string(id) +
                                            " are both given by mission " + std::to_string(row.giveMissionId)};
      ResetForTests();  // the rows go with it: nothing of this table may be used
      return error;
    }
  }
  return std::nullopt;
}

const OrderedMap<int32_t, DtGunData>& DtGuns::Datum() {
  if (!_datum) throw std::logic_error("the gun table DtGuns is not loaded");
  return *_datum;
}

const DtGunData& DtGuns::GetData(int32_t id) {
  const auto& datum = Datum();
  auto it = datum.find(id);
  if (it == datum.end()) throw std::out_of_range("DtGuns: no gun " + std::to_string(id));
  return it->second;
}

// Returns nullptr only for a gun that lacks the attribute; an unknown gun id still throws from
// GetData. The pointer refers into the table row and lasts until the rows are reset.
const DtGunPartData* DtGuns::GetPart(int32_t id, EWeaponAttr attr) {
  for (const auto& part : GetParts(id))
    if (part.attrType == static_cast<int32_t>(attr)) return &part;
  return nullptr;
}

std::vector<EWeaponAttr> DtGuns::GetAttr(int32_t id) {
  std::vector<EWeaponAttr> out;
  for (const auto& part : GetParts(id)) out.push_back(static_cast<EWeaponAttr>(part.attrType));
  return out;
}

// Walks the file-order index, not Datum, so before Read it returns an empty list where GetData
// would throw.
std::vector<int32_t> DtGuns::GetInitGiveGuns() {
  std::vector<int32_t> out;
  for (const DtGunData* row : _tempDatum)
    if (row->getType == static_cast<int32_t>(EWeaponGetType::Init)) out.push_back(row->id);
  return out;
}

const DtGunData* DtGuns::CheckMissionGive(int32_t missionId) {
  auto it = _missionGive.find(missionId);
  return it == _missionGive.end() ? nullptr : it->second;
}

void DtGuns::ResetForTests() {
  _datum.reset();
  _tempDatum.clear();
  _missionGive.clear();
}
