// MediationAdsRewardVideo: the reward video. Loads when created and again after every close;
// the reward answers yes, a failed display or a video closed before its reward answers no.
#pragma once
#include "game/ads/MediationAdsBase.h"

class MediationAdsRewardVideo : public MediationAdsBase {
 public:
  explicit MediationAdsRewardVideo(std::string id);
  ~MediationAdsRewardVideo() override;
  void Show(ShowCall showCall) override;
  bool IsReady() override;
  void Load();
};
