// DottingMsg: the one gateway for tracked events (milestones, wallet movements, ad
// requests). Events go to the analytics sink with their text parameters, in order.
#pragma once
#include <optional>
#include <string>

#include "engine/services/Analytics.h"
#include "game/ads/EDottingType.h"
#include "game/core/OrderedMap.h"

class DottingMsg {
 public:
  using Params = OrderedMap<std::string, std::string>;

  // Event named after the enum value, with the parameters.
  static void Dotting(EDottingType typeKey, const Params& value);
  // Event named after the enum value, with no parameters.
  static void Dotting(EDottingType typeKey);
  // Event with a free-text name; sends nothing when value is none.
  static void Dotting(const std::string& key, const Params* value);
  static void Dotting(const std::string& key, const Params& value) { Dotting(key, &value); }
  // Ad event with the single parameter "adsRequestSource".
  static void AdsDotting(EDottingType type, const std::string& adsRequestSource);

  // The shared parameter map AdsDotting reuses.
  static Params AfData;
};
