// MediationAdsRewardVideo: the reward video. Loads when created and again after every close;
// the reward answers yes, a failed display or a video closed before its reward answers no.
#pragma once
#include "game/ads/MediationAdsFullScreen.h"

class MediationAdsRewardVideo : public MediationAdsFullScreen {
 public:
  explicit MediationAdsRewardVideo(std::string id);
};
