// MediationAdsFullScreen: a full-screen advert format (the interstitial and the reward video).
// Loads when created and again after every close, retrying a failed load with the back-off of
// MediationAdsBase. A show with nothing loaded answers no at once; a failed display answers no.
// An interstitial answers yes when closed; a reward video answers yes on its reward and no when
// it is closed before the reward.
#pragma once
#include <string>

#include "engine/services/AdNetwork.h"
#include "game/ads/MediationAdsBase.h"

class MediationAdsFullScreen : public MediationAdsBase {
 public:
  // What tells one full-screen format from the other: the network's calls and the log texts.
  struct Format {
    engine::AdFormat format;
    const char* name;            // in debug lines ("interstitial")
    const char* loadFailedLead;  // the failed-load line: lead + id + mid + error + retry
    const char* loadFailedMid;
    void (*load)(const std::string& adUnitId);
    bool (*isReady)(const std::string& adUnitId);
    void (*show)(const std::string& adUnitId);
    bool rewarded;  // answers on the reward, not on the close
  };

  MediationAdsFullScreen(std::string id, const Format& format);
  ~MediationAdsFullScreen() override;
  void Show(ShowCall showCall) override;
  bool IsReady() override;
  void Load();

 private:
  const Format& _format;
};
