// DtSceneItem: the scene item table "DtSceneItem" — one row per "pkSceneItem{id}" template
// (zombie spawn points and props). Read at start-up, or on the first lookup.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"

struct DtSceneItemData {
  int32_t id = 0;    // scene item number; row key
  std::string name;  // what the item is
  static const FieldTable<DtSceneItemData>& Fields();
};

class DtSceneItem {
 public:
  static ContentStatus Read();
  static bool IsRead() { return _data.has_value(); }
  static const OrderedMap<int32_t, DtSceneItemData>& Data();
  // Reads the table if needed, then the row with that id; std::out_of_range when absent.
  static const DtSceneItemData& GetData(int32_t id);
  static void ResetForTests() { _data.reset(); }
  HG_STATIC_RESET(DtSceneItem, ResetForTests);

 private:
  static std::optional<OrderedMap<int32_t, DtSceneItemData>> _data;
};
