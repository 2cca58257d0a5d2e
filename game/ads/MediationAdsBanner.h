// MediationAdsBanner: the banner, created at the top centre on a black background. Ready once
// loaded, not ready after a failed load; Show shows it.
#pragma once
#include "game/ads/MediationAdsBase.h"

class MediationAdsBanner : public MediationAdsBase {
 public:
  explicit MediationAdsBanner(std::string id);
  ~MediationAdsBanner() override;
  void Show(ShowCall showCall) override;
  bool IsReady() override { return _isReady; }
  void Hide();

 private:
  bool _isReady = false;
};
