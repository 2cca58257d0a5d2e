// Fuzz target: the table reader. Any text, read as each of the game's tables both ways (the
// start-up read that stops at the first bad row, and the validator's check of every row),
// then the load-time column and row check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/DtGuns.h"
#include "game/data/DtLanguage.h"
#include "game/data/DtMission.h"
#include "game/data/DtSceneItem.h"
#include "game/data/DtStageItem.h"
#include "game/data/DtWeapon.h"
#include "game/data/DtZombie.h"
#include "game/data/ReadTable.h"

namespace {
template <typename R> void ReadAsIdTable(std::string_view text) {
  auto rows = ReadTable::ReadDataTableFromText<R>("Fuzz", text);
  (void)ReadTable::RequireColumnsAndRows<R>(rows.size());
  (void)ReadTable::CheckDataTable<R>("Fuzz", text);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAsIdTable<DtZombieData>(text);
  ReadAsIdTable<DtMissionData>(text);
  ReadAsIdTable<DtGunData>(text);
  ReadAsIdTable<DtWeaponLevelData>(text);
  ReadAsIdTable<DtStageItemData>(text);
  ReadAsIdTable<DtSceneItemData>(text);
  auto keyed = ReadTable::ReadDataTableKeyFromText<DtLanguageData>("Fuzz", text);
  (void)ReadTable::RequireColumnsAndRows<DtLanguageData>(keyed.size());
  (void)ReadTable::CheckDataTableKey<DtLanguageData>("Fuzz", text);
  return 0;
}
