// MediationAdsInterstitial: the full-screen interstitial. Loads when created and again after
// every close; a close answers yes, a failed display answers no.
#pragma once
#include "game/ads/MediationAdsBase.h"

class MediationAdsInterstitial : public MediationAdsBase {
 public:
  explicit MediationAdsInterstitial(std::string id);
  ~MediationAdsInterstitial() override;
  void Show(ShowCall showCall) override;
  bool IsReady() override;
  void Load();
};
