/*
 * Loads the stage item table into one static map and hands out its rows by reference. Fields ties
 * column names to members, Read fills and checks the map, and GetData searches it through Data.
 * GetData does not load anything itself, so Read has to come first.
 */
#include "game/data/DtStageItem.h"

#include <stdexcept>

#include "game/data/ReadTable.h"

std::optional<OrderedMap<int32_t, DtStageItemData>> DtStageItem::_data;

const FieldTable<DtStageItemData>& DtStageItemData::Fields() {
  using D = DtStageItemData;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const FieldTable<D> fields = FieldTable<D>()
                                          .Int("id", &D::id)
                                          .Text("name", &D::name)
                                          .Text("des", &D::des)
                                          .Int("objType", &D::objType)
                                          .Text("prefab", &D::prefab)
                                          .Text("sPrefab", &D::sPrefab)
                                          .Int("hp", &D::hp)
                                          .Float("wRadius", &D::wRadius)
                                          .Float("wTime", &D::wTime)
                                          .Float("eRadius", &D::eRadius)
                                          .Int("eAtn", &D::eAtn)
                                          .Float("eDelay1", &D::eDelay1)
                                          .Float("eDelay2", &D::eDelay2)
                                          .Float("eForce", &D::eForce);
  return fields;
}

ContentStatus DtStageItem::Read() {
  if (_data) return std::nullopt;
  _data = ReadTable::ReadDataTableByResources<DtStageItemData>("DtStageItem");
  if (!_data) return ContentError{"Form/DtStageItem", "the table does not exist or cannot be read"};
  ContentStatus fault = ReadTable::RequireColumnsAndRows<DtStageItemData>(_data->size());
  // Without this, IsRead would answer true for a rejected table and the next Read would return
  // success.
  if (fault) _data.reset();
  return fault;
}

const OrderedMap<int32_t, DtStageItemData>& DtStageItem::Data() {
  if (!_data) throw std::logic_error("the stage item table DtStageItem is not loaded");
  return *_data;
}

// Throws std::logic_error when the table is not loaded and std::out_of_range when only the row is
// absent.
const DtStageItemData& DtStageItem::GetData(int32_t id) {
  const auto& data = Data();
  auto it = data.find(id);
  if (it == data.end()) throw std::out_of_range("DtStageItem: no stage item " + std::to_string(id));
  return it->second;
}
