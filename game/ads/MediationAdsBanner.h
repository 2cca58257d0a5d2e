// MediationAdsBanner: the banner, created at the top centre on a black background. Ready once
// loaded, not ready after a failed load; Show shows it.
#pragma once
#include "game/ads/MediationAdsRectangle.h"

class MediationAdsBanner : public MediationAdsRectangle {
 public:
  explicit MediationAdsBanner(std::string id);
};
