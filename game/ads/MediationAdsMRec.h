// MediationAdsMRec: the medium rectangle, created at the centre left; shown at the position
// asked for (moved there first).
#pragma once
#include "game/ads/MediationAdsRectangle.h"

class MediationAdsMRec : public MediationAdsRectangle {
 public:
  explicit MediationAdsMRec(std::string id);
  void ShowAt(engine::AdViewPosition position);
};
