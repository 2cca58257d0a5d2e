/*
 * Loads the scene item table into a static map that the first lookup fills if nothing has read it
 * earlier.
 */
#include "game/data/DtSceneItem.h"

#include <stdexcept>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<int32_t, DtSceneItemData>> DtSceneItem::_data;

const FieldTable<DtSceneItemData>& DtSceneItemData::Fields() {
  static const FieldTable<DtSceneItemData> fields =
      FieldTable<DtSceneItemData>().Int("id", &DtSceneItemData::id).Text("name", &DtSceneItemData::name);
  return fields;
}

ContentStatus DtSceneItem::Read() {
  if (_data) return std::nullopt;
  _data = ReadTable::ReadDataTableByResources<DtSceneItemData>("DtSceneItem");
  if (!_data) return ContentError{"Form/DtSceneItem", "the table does not exist or cannot be read"};
  ContentStatus fault = ReadTable::RequireColumnsAndRows<DtSceneItemData>(_data->size());
  // A faulty table must not stay, or the next Read would report success because _data is set.
  if (fault) _data.reset();
  return fault;
}

const OrderedMap<int32_t, DtSceneItemData>& DtSceneItem::Data() {
  if (!_data) throw std::logic_error("the scene item table DtSceneItem is not loaded");
  return *_data;
}

const DtSceneItemData& DtSceneItem::GetData(int32_t id) {
  // The status can be dropped: a failed read leaves _data empty, so Data throws std::logic_error
  // before the lookup starts.
  Read();
  const auto& data = Data();
  auto it = data.find(id);
  if (it == data.end()) throw std::out_of_range("DtSceneItem: no scene item " + std::to_string(id));
  return it->second;
}
