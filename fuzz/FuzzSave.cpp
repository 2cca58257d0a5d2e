// Fuzz target: the save loader. Any bytes, decoded as a save file is
// (SerializedPrefs::DecodeRecord) and read into each of the six records the game saves, as
// SerializedPrefs::PrefLoadData does after reading the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/MissionModel.h"
#include "game/data/CreaturesModel.h"
#include "game/data/GameGuideModel.h"
#include "game/data/JsonFields.h"
#include "game/data/PlayerPrefsData.h"
#include "game/data/SerializedPrefs.h"
#include "game/data/SettingPrefsData.h"
#include "game/data/WeaponModel.h"

namespace {
template <typename T> void ReadAs(const RecordJson& j) {
  T record{};
  std::vector<std::string> errors;
  JsonReader(errors).ReadRecord(j, record);
  // What was read is written back, as the next save would.
  if (errors.empty()) (void)RecordJson::to_cbor(JsonWriter::WriteRecord(record));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  const auto decoded = SerializedPrefs::DecodeRecord(std::vector<std::uint8_t>(data, data + size), problem);
  if (!decoded) return 0;
  const RecordJson& j = *decoded;
  ReadAs<PlayerPrefsData>(j);
  ReadAs<SettingPrefsData>(j);
  ReadAs<PdMission>(j);
  ReadAs<WeaponModel::PdWeapon>(j);
  ReadAs<GameGuideModel::PdGuideData>(j);
  ReadAs<CreaturesModel::PdCreaturesKilledData>(j);
  return 0;
}
