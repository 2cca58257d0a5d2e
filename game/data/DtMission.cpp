/*
 * Loads the mission table into one static map and answers lookups from it. Read has to succeed
 * first, because GetZombieHp goes through Data, which throws while the map is empty. Read also
 * insists on row 0, so that the lookup has something to fall back on.
 */
#include "game/data/DtMission.h"

#include <cstdlib>
#include <stdexcept>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<int32_t, DtMissionData>> DtMission::_data;

const FieldTable<DtMissionData>& DtMissionData::Fields() {
  static const FieldTable<DtMissionData> fields =
      FieldTable<DtMissionData>().Int("id", &DtMissionData::id).Text("title", &DtMissionData::title).Text("des", &DtMissionData::des);
  return fields;
}

ContentStatus DtMission::Read() {
  // Once the table is held, further calls succeed without reading. After a failure _data is empty,
  // so the next call tries again.
  if (_data) return std::nullopt;
  _data = ReadTable::ReadDataTableByResources<DtMissionData>("DtMission");
  if (!_data) return ContentError{"Form/DtMission", "the table does not exist or cannot be read"};
  ContentStatus fault = ReadTable::RequireColumnsAndRows<DtMissionData>(_data->size());
  if (!fault && !_data->contains(0))
    fault = ContentError{"Form/DtMission", "row 0 (the fallback of missions without a row of their own) is missing"};
  if (fault) _data.reset();  // nothing of a faulty table may be used
  return fault;
}

const OrderedMap<int32_t, DtMissionData>& DtMission::Data() {
  if (!_data) throw std::logic_error("the mission table DtMission is not loaded");
  return *_data;
}

const DtMissionData& DtMission::GetZombieHp(int32_t missionId) {
  const auto& data = Data();
  // The most negative id has no positive counterpart; it is simply not in the table.
  const int32_t id = missionId == INT32_MIN ? missionId : std::abs(missionId);
  // With rows 0 to 45, mission -12 finds row 12, while 46 finds nothing and takes row 0.
  auto it = data.find(id);
  if (it == data.end()) it = data.find(0);
  if (it == data.end()) throw std::out_of_range("DtMission: no mission " + std::to_string(missionId) + " and no fallback row 0");
  return it->second;
}
