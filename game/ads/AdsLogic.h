// AdsLogic: the one entry point for interstitials and reward videos. A screen asks for an
// advert of a type, names why, and gets one yes/no answer. Interstitials are skipped in the
// first missions and during a cool-down after each one (answering yes at once); a reward
// video with none ready falls back to an interstitial; every request and outcome is tracked.
// A pooled logic object created once at start-up ("pkAdsLogic"); its state is process-wide.
#pragma once
#include <functional>

#include "engine/app/StaticReset.h"
#include "game/ads/EAdsType.h"
#include "game/pool/PrefabLogic.h"

class AdsLogic : public PrefabLogic {
 public:
  const char* typeName() const override { return "AdsLogic"; }
  using Call = std::function<void(bool)>;

  // call (may be none) hears true when the caller may go on as if the advert was watched.
  static void PlayAds(EAdsType adsType, EAdsSourceType sourceType, Call call);
  static EAdsSourceType AdsSourceType() { return _adsSourceType; }
  static int TimeDown() { return timeDown; }
  static EAdsType PlayAdsType() { return _playAdsType; }
  // One second of the cool-down clock.
  static void TickCoolDown();
  static void ResetForTests();
  HG_STATIC_RESET(AdsLogic, ResetForTests);

  static inline int timeDown = 0;

 protected:
  void PrefabAwake() override;

 private:
  static void AdsFinishCall(bool state);
  static inline EAdsType _requestAdsType = EAdsType::Interstitial;
  static inline EAdsType _playAdsType = EAdsType::Interstitial;
  static inline Call _call;
  static inline EAdsSourceType _adsSourceType = EAdsSourceType::InterTest;
};
