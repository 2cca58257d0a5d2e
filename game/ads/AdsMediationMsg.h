// AdsMediationMsg: owns the ad network. Initialises it, creates the four format handlers once
// it is ready, and shows or hides the banner and the MREC so that the two are never on screen
// together and the banner never shows during a battle. A pooled logic object created once at
// start-up ("pkAdsMediationMsg"); the ad unit ids and the SDK key are its authored settings.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/StaticReset.h"
#include "engine/services/AdNetwork.h"
#include "game/ads/EAdsType.h"
#include "game/ads/MediationAdsBanner.h"
#include "game/ads/MediationAdsInterstitial.h"
#include "game/ads/MediationAdsMRec.h"
#include "game/ads/MediationAdsRewardVideo.h"
#include "game/pool/PrefabLogic.h"

class AdsMediationMsg : public PrefabLogic {
 public:
  const char* typeName() const override { return "AdsMediationMsg"; }

  std::string sdkKey = "highground-house-ads";
  std::string mRecAdUnitId = "house-mrec";
  std::string bannerAdUnitId = "house-banner";
  std::string rewardedAdUnitId = "house-rewarded";
  std::string interstitialAdUnitId = "house-interstitial";

  // Starts the network; the handlers exist once it reports itself initialised.
  void Init();
  // False before the network is ready; otherwise the format's readiness (Non: false). Throws
  // std::out_of_range ("type") for a value outside the enum.
  static bool CheckReadied(EAdsMediationType type);
  // Shows through the handler when it exists and is ready; otherwise answers false at once.
  static void ShowInterstitial(std::function<void(bool)> call);
  static void ShowRewardVideo(std::function<void(bool)> call);
  static void SetBanner(bool state);
  static void SetMRec(bool state, engine::AdViewPosition position = engine::AdViewPosition::TopRight);
  static void ShowBanner(std::function<void(bool)> call = nullptr);
  static void HideBanner();
  static void ShowMRec(engine::AdViewPosition position);
  static void HideMRec();

  static bool MaxInitialized() { return _maxInitialized; }
  static bool MRecState() { return _mRecState; }
  static bool BannerState() { return _mBannerState; }
  static AdsMediationMsg* Instance() { return _instance; }
  // Drops the handlers and the remembered states (when the object goes, and in tests).
  static void ResetForTests();
  HG_STATIC_RESET(AdsMediationMsg, ResetForTests);

 protected:
  void PrefabAwake() override;
  void PrefabUpdate() override;
  void PrefabEvent() override;
  void onDestroy() override;

 private:
  void OnInitialised();
  void EsGameFsmBattling();
  static inline std::unique_ptr<MediationAdsMRec> _mRec;
  static inline std::unique_ptr<MediationAdsBanner> _bannerAds;
  static inline std::unique_ptr<MediationAdsRewardVideo> _rewardVideo;
  static inline std::unique_ptr<MediationAdsInterstitial> _interstitial;
  static inline bool _maxInitialized = false;
  static inline bool _mRecState = false;
  static inline bool _mBannerState = false;
  static inline AdsMediationMsg* _instance = nullptr;
};
