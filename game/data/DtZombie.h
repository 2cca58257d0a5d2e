// DtZombie: the character table "DtZombie" — every zombie kind (ids 1 to 99) and every
// refugee (ids 100 and up) with names, speeds, damage, talk lines and descriptions.
// Read once at start-up by LdCenter::Init; characters look their row up by id.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "engine/app/StaticReset.h"

#include "game/core/OrderedMap.h"
#include "game/data/ContentError.h"
#include "game/data/TableFields.h"

// The columns every character row has.
struct DtCharacterData {
  int32_t id = 0;          // character id; row key
  std::string name;        // display name (guide card, bestiary)
  std::string profession;  // label shown over the character
  int32_t missionId = 0;   // mission that introduces this zombie kind; 0 for none
  int32_t hp = 0;          // hit points (refugees)
  int32_t def = 0;         // not read by the game
  float spd1 = 0.f;        // walking speed
  float spd2 = 0.f;        // running speed
};

struct DtZombieData : DtCharacterData {
  std::string des1;                 // description (guide card, bestiary)
  std::string talk1, talk2, talk3;  // lines the character can say (index 0, 1, 2)
  int32_t atn = 0;                  // damage of one attack hit
  std::string des2;                 // second bestiary description
  static const FieldTable<DtZombieData>& Fields();
};

class DtZombie {
 public:
  // Zombie kinds have ids 0 up to this; refugees this and above. Row 0 is the common walker
  // that spawn points send (an extra zombie's data id -1 means row 0 and skin 0).
  static constexpr int32_t FirstRefugeeId = 100;
  static bool IsZombieId(int32_t id) { return id >= 0 && id < FirstRefugeeId; }
  static bool IsRefugeeId(int32_t id) { return id >= FirstRefugeeId; }

  // Reads the table once; a missing table or a repeated non-zero missionId is an error.
  static ContentStatus Read();
  static bool IsRead() { return _data.has_value(); }
  // The character map (id → row), in file order.
  static const OrderedMap<int32_t, DtZombieData>& Data();
  // The row with that id; std::out_of_range when absent.
  static const DtZombieData& Get(int32_t id);
  // missionId → character id for every row that introduces a zombie kind.
  static const OrderedMap<int32_t, int32_t>& MissionId() { return _missionId; }
  // The zombie kind the mission introduces, or -1.
  static int32_t GetNewZombieId(int32_t missionId);
  static void ResetForTests();
  HG_STATIC_RESET(DtZombie, ResetForTests);

 private:
  static std::optional<OrderedMap<int32_t, DtZombieData>> _data;
  static OrderedMap<int32_t, int32_t> _missionId;
};
