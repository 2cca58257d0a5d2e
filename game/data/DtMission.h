// DtMission: the mission table "DtMission" — title and description of missions 0 to 45
// (row 0 is the fallback; missions above 45 use the row of the stage they play).
// Read when MissionModel is created.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"

struct DtMissionData {
  int32_t id = 0;     // mission id; row key
  std::string title;  // shown under "Mission: {0}" on the battle banner
  std::string des;    // description
  static const FieldTable<DtMissionData>& Fields();
};

class DtMission {
 public:
  static ContentStatus Read();
  static bool IsRead() { return _data.has_value(); }
  static const OrderedMap<int32_t, DtMissionData>& Data();
  // The row of |missionId|, or row 0 when the table has no such mission (std::out_of_range
  // when row 0 is missing as well).
  static const DtMissionData& GetZombieHp(int32_t missionId);
  static void ResetForTests() { _data.reset(); }
  HG_STATIC_RESET(DtMission, ResetForTests);

 private:
  static std::optional<OrderedMap<int32_t, DtMissionData>> _data;
};
