// MediationAdsInterstitial: the full-screen interstitial. Loads when created and again after
// every close; a close answers yes, a failed display answers no.
#pragma once
#include "game/ads/MediationAdsFullScreen.h"

class MediationAdsInterstitial : public MediationAdsFullScreen {
 public:
  explicit MediationAdsInterstitial(std::string id);
};
