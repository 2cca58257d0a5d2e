// DtStageItem: the stage item table "DtStageItem" (alarms, explosive barrels, gas tanks,
// safe houses): titles, template keys, hit points, warning and explosion values.
// Read once at start-up by LdCenter::Init.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"

struct DtStageItemData {
  int32_t id = 0;       // stage item id; row key
  std::string name;     // title
  std::string des;      // description
  int32_t objType = 0;  // EObjType
  std::string prefab;   // template key of the item's scene object
  std::string sPrefab;  // sound template played when the alarm goes off
  int32_t hp = 0;       // hit points
  float wRadius = 0.f;  // radius within which the alarm or blast draws zombies
  float wTime = 0.f;    // warning time
  float eRadius = 0.f;  // explosion radius
  int32_t eAtn = 0;     // explosion damage inside the radius
  float eDelay1 = 0.f;  // chained-explosion delay per unit of distance
  float eDelay2 = 0.f;  // second explosion delay
  float eForce = 0.f;   // explosion force on fragments
  static const FieldTable<DtStageItemData>& Fields();
};

class DtStageItem {
 public:
  static ContentStatus Read();
  static bool IsRead() { return _data.has_value(); }
  static const OrderedMap<int32_t, DtStageItemData>& Data();
  // The row with that id; std::out_of_range when absent.
  static const DtStageItemData& GetData(int32_t id);
  static void ResetForTests() { _data.reset(); }
  HG_STATIC_RESET(DtStageItem, ResetForTests);

 private:
  static std::optional<OrderedMap<int32_t, DtStageItemData>> _data;
};
