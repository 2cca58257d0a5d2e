// DtGuns: the gun table "DtGuns" — every weapon (ids 101 and up): type, name, how it is
// obtained and its upgradeable parts. Read when WeaponModel is created.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"
#include "game/weapons/EWeaponType.h"

// One upgradeable part of a gun; a cell lists them as "attr,title,des|attr,title,des".
struct DtGunPartData {
  int32_t attrType = 0;  // EWeaponAttr
  std::string title;
  std::string des;
  static const FieldTable<DtGunPartData>& Fields();
};

struct DtGunData {
  int32_t id = 0;             // weapon id; row key
  int32_t type = 0;           // EWeaponType
  std::string name;           // display name
  int32_t giveMissionId = 0;  // mission that gives this gun (get type Mission)
  int32_t getType = 0;        // EWeaponGetType
  std::vector<DtGunPartData> L_Parts;
  static const FieldTable<DtGunData>& Fields();
};

class DtGuns {
 public:
  // Reads the table once; a missing table or two Mission guns with one giveMissionId is an error.
  static ContentStatus Read();
  static bool IsRead() { return _datum.has_value(); }
  static const OrderedMap<int32_t, DtGunData>& Datum();
  // All gun rows in file order.
  static const std::vector<const DtGunData*>& TempDatum() { return _tempDatum; }
  // giveMissionId → gun, for the guns a mission gives.
  static const OrderedMap<int32_t, const DtGunData*>& MissionGive() { return _missionGive; }

  // Lookups by an id that must exist (std::out_of_range otherwise).
  static const DtGunData& GetData(int32_t id);
  static EWeaponType GetType(int32_t id) { return static_cast<EWeaponType>(GetData(id).type); }
  static int32_t GetTypeI(int32_t id) { return GetData(id).type; }
  static const std::vector<DtGunPartData>& GetParts(int32_t id) { return GetData(id).L_Parts; }
  // The first part of the gun for that attribute, or nullptr.
  static const DtGunPartData* GetPart(int32_t id, EWeaponAttr attr);
  // The attribute of every part, in list order.
  static std::vector<EWeaponAttr> GetAttr(int32_t id);
  // Ids of the guns owned from the start, in file order.
  static std::vector<int32_t> GetInitGiveGuns();
  // The gun the mission gives, or nullptr.
  static const DtGunData* CheckMissionGive(int32_t missionId);
  static void ResetForTests();
  HG_STATIC_RESET(DtGuns, ResetForTests);

 private:
  static std::optional<OrderedMap<int32_t, DtGunData>> _datum;
  static std::vector<const DtGunData*> _tempDatum;
  static OrderedMap<int32_t, const DtGunData*> _missionGive;
};
