/*
 * Turns an event type or free-text name, plus optional parameters, into one analytics event. The
 * overloads all end in the one taking a key and a pointer, which copies the map into the sink's
 * list and sends it.
 */
#include "game/ads/DottingMsg.h"

namespace {
// Indexed by the enum's number, so the order must match EDottingType: ads_rv_failed is 2 and reads
// the third entry. A new event needs its name here and a higher kDottingTypeCount.
const char* const kNames[kDottingTypeCount] = {
    "ads_rv_request_user",
    "ads_rv_request",
    "ads_rv_failed",
    "ads_rv_succeed",
    "ShowRV",
    "ads_rv2inter_request",
    "ads_inter_request_user",
    "ads_inter_failed",
    "ads_inter_succeed",
    "ShowInter",
    "safari_rv2inter_succeed",
    "ShowBanner",
    "ShowMRec",
    "FirstEnter",
    "battleEnter",
    "battleWin",
    "battleFail",
    "battle_restart",
    "RewardedDouble",
    "shopFreeCoin",
    "shopFreeGem",
    "shopFreeRpg",
    "StartGame",
    "OpenCreatures",
    "WeaponUpgradeAttr",
    "GameWinRv",
};
}  // namespace

DottingMsg::Params DottingMsg::AfData;

const char* DottingTypeName(EDottingType type) {
  const auto i = static_cast<int32_t>(type);
  return (i >= 0 && i < kDottingTypeCount) ? kNames[i] : "";
}

void DottingMsg::Dotting(EDottingType typeKey, const Params& value) { Dotting(std::string(DottingTypeName(typeKey)), &value); }

void DottingMsg::Dotting(EDottingType typeKey) {
  // An empty map rather than a null pointer, because null would send nothing.
  const Params empty;
  Dotting(std::string(DottingTypeName(typeKey)), &empty);
}

void DottingMsg::Dotting(const std::string& key, const Params* value) {
  if (!value) return;
  // Copied, so the caller may reuse its map for the next event.
  engine::AnalyticsParams attributes;
  attributes.reserve(value->size());
  for (const auto& [k, v] : *value) attributes.emplace_back(k, v);
  engine::Analytics::send(key, attributes);
}

void DottingMsg::AdsDotting(EDottingType type, const std::string& adsRequestSource) {
  // The map is shared and keeps its content between calls, so it is emptied first to leave a
  // single parameter.
  AfData.clear();
  AfData["adsRequestSource"] = adsRequestSource;
  Dotting(std::string(DottingTypeName(type)), &AfData);
}
