/*
 * Loads the character table and derives from it an index from mission to the character that
 * mission introduces. Read builds both in locals and stores them only when the whole table passes.
 * Data and Get throw while nothing is loaded, whereas GetNewZombieId looks only at the index and
 * answers -1.
 */
#include "game/data/DtZombie.h"

#include <stdexcept>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<int32_t, DtZombieData>> DtZombie::_data;
OrderedMap<int32_t, int32_t> DtZombie::_missionId;

const FieldTable<DtZombieData>& DtZombieData::Fields() {
  // The columns id to spd2 are members inherited from DtCharacterData, apart from the texts and
  // atn that follow them, which the row adds itself.
  static const FieldTable<DtZombieData> fields = FieldTable<DtZombieData>()
                                                     .Int("id", &DtZombieData::id)
                                                     .Text("name", &DtZombieData::name)
                                                     .Text("profession", &DtZombieData::profession)
                                                     .Int("missionId", &DtZombieData::missionId)
                                                     .Int("hp", &DtZombieData::hp)
                                                     .Int("def", &DtZombieData::def)
                                                     .Float("spd1", &DtZombieData::spd1)
                                                     .Float("spd2", &DtZombieData::spd2)
                                                     .Text("des1", &DtZombieData::des1)
                                                     .Text("talk1", &DtZombieData::talk1)
                                                     .Text("talk2", &DtZombieData::talk2)
                                                     .Text("talk3", &DtZombieData::talk3)
                                                     .Int("atn", &DtZombieData::atn)
                                                     .Text("des2", &DtZombieData::des2);
  return fields;
}

ContentStatus DtZombie::Read() {
  if (_data) return std::nullopt;
  auto data = ReadTable::ReadDataTableByResources<DtZombieData>("DtZombie");
  if (!data) return ContentError{"Form/DtZombie", "the table does not exist or cannot be read"};
  if (auto fault = ReadTable::RequireColumnsAndRows<DtZombieData>(data->size())) return fault;
  OrderedMap<int32_t, int32_t> missionId;
  for (const auto& [id, row] : *data) {
    // 0 means no mission and may occur in many rows. Without this skip, the second such row would
    // be reported as a duplicate.
    if (row.missionId == 0) continue;
    // The first row keeps the mission, so at() in the message names the earlier character and id
    // the later one.
    if (!missionId.insert(row.missionId, id))
      return ContentError{"Form/DtZombie", "characters " + std::to_string(missionId.at(row.missionId)) + " and " + std::to_string(id) +
                                               " are both introduced by mission " + std::to_string(row.missionId)};
  }
  // Both moves come after the last check, so a rejected table leaves the map and the index
  // untouched.
  _data = std::move(data);
  _missionId = std::move(missionId);
  return std::nullopt;
}

const OrderedMap<int32_t, DtZombieData>& DtZombie::Data() {
  if (!_data) throw std::logic_error("the character table DtZombie is not loaded");
  return *_data;
}

const DtZombieData& DtZombie::Get(int32_t id) {
  const auto& data = Data();
  auto it = data.find(id);
  if (it == data.end()) throw std::out_of_range("DtZombie: no character " + std::to_string(id));
  return it->second;
}

// If character 7 has missionId 12, then 12 gives 7. Mission 0 gives -1, since Read leaves it out
// of the index.
int32_t DtZombie::GetNewZombieId(int32_t missionId) {
  auto it = _missionId.find(missionId);
  return it == _missionId.end() ? -1 : it->second;
}

void DtZombie::ResetForTests() {
  // The two are cleared together, because GetNewZombieId does not check _data and would go on
  // answering from the old index.
  _data.reset();
  _missionId.clear();
}
