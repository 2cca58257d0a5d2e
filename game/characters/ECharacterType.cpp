/*
 * Range-checks character types and converts hit body parts to and from their names through one
 * shared table.
 */
#include "game/characters/ECharacterType.h"

#include <stdexcept>
#include <string_view>

#include "game/characters/EHitBodyPartType.h"

void CheckCharacterType(ECharacterType type) {
  const auto v = static_cast<int32_t>(type);
  if (v < 0 || v > 5) throw std::out_of_range("ECharacterType: value outside 0..5");
}

namespace {
// Indexed by the EHitBodyPartType value, so the order must match the enum: entry 11 is "Lock".
constexpr const char* kPartNames[] = {"Head",  "Body", "UpperLeg", "LowerLeg", "Neck", "Shoulder",
                                      "Elbow", "Hand", "Foot",     "Miss",     "Kill", "Lock"};
}

const char* HitBodyPartName(EHitBodyPartType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 0 && v < 12 ? kPartNames[v] : nullptr;
}

// On failure out keeps the caller's value; name must not be null.
bool HitBodyPartFromName(const char* name, EHitBodyPartType& out) {
  for (int i = 0; i < 12; ++i)
    if (std::string_view(kPartNames[i]) == name) {
      out = static_cast<EHitBodyPartType>(i);
      return true;
    }
  return false;
}
