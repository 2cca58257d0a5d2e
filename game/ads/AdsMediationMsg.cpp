/*
 * Sits between the game's ad requests and the network's format handlers, which are static and so
 * shared by the whole process. Init starts the SDK, and its completion callback builds the
 * handlers, marks the network ready and asks for the banner. From then on PrefabUpdate drives the
 * network with unscaled time, so a changed time scale does not affect it. SetBanner and SetMRec
 * hold the visibility rules, while the plain Show and Hide calls for those two formats act without
 * checking them.
 */
#include "game/ads/AdsMediationMsg.h"

#include <stdexcept>

#include "engine/app/Log.h"
#include "engine/app/Time.h"
#include "game/ads/DottingMsg.h"
#include "game/ads/MediationAdsBanner.h"
#include "game/ads/MediationAdsInterstitial.h"
#include "game/ads/MediationAdsMRec.h"
#include "game/ads/MediationAdsRewardVideo.h"
#include "game/core/GameDebug.h"
#include "game/flow/FlowEvents.h"
#include "game/flow/GameFsm.h"

void AdsMediationMsg::PrefabAwake() { _instance = this; }

void AdsMediationMsg::onDestroy() {
  // Only the object currently registered clears the shared state, so destroying an older one
  // leaves its successor's handlers alone.
  if (_instance == this) {
    _instance = nullptr;
    ResetForTests();  // the handlers go with their owner
  }
  PrefabLogic::onDestroy();
}

void AdsMediationMsg::PrefabUpdate() { engine::AdNetwork::tick(engine::Time::unscaledDeltaTime()); }

void AdsMediationMsg::PrefabEvent() { AddEvent<EGameEvent::GameFsmBattling, &AdsMediationMsg::EsGameFsmBattling>(this); }

// The banner asked for by the stage's loading stays out of the battle: it would cover the
// mission banner and the kill counter. It comes back when the flow next asks for it.
void AdsMediationMsg::EsGameFsmBattling() { HideBanner(); }

void AdsMediationMsg::Init() {
  _instance = this;
  engine::AdNetwork::setSdkKey(sdkKey);
  engine::AdNetwork::initializeSdk([this] { OnInitialised(); });
}

void AdsMediationMsg::OnInitialised() {
  engine::Log::info("Ads", "ad network initialised");
  // Handlers are built only now because their constructors already use the network: the
  // interstitial starts loading and the banner sets its background colour.
  _mRec = std::make_unique<MediationAdsMRec>(mRecAdUnitId);
  _bannerAds = std::make_unique<MediationAdsBanner>(bannerAdUnitId);
  _rewardVideo = std::make_unique<MediationAdsRewardVideo>(rewardedAdUnitId);
  _interstitial = std::make_unique<MediationAdsInterstitial>(interstitialAdUnitId);
  if (GameDebug::IsDebug()) engine::AdNetwork::showMediationDebugger();
  _maxInitialized = true;
  // Must follow the creation of _bannerAds, since SetBanner returns early without it.
  SetBanner(true);
}

bool AdsMediationMsg::CheckReadied(EAdsMediationType type) {
  const auto v = static_cast<int32_t>(type);
  // Checked before readiness, so a bad value throws even while the network is still starting: 4 is
  // the last accepted, 5 throws.
  if (v < 0 || v > static_cast<int32_t>(EAdsMediationType::MRecAd)) throw std::out_of_range("type");
  if (!_maxInitialized) return false;
  switch (type) {
    case EAdsMediationType::Non: return false;
    case EAdsMediationType::Interstitial: return _interstitial && _interstitial->IsReady();
    case EAdsMediationType::Rewarded: return _rewardVideo && _rewardVideo->IsReady();
    case EAdsMediationType::Banner: return _bannerAds && _bannerAds->IsReady();
    case EAdsMediationType::MRecAd: return _mRec && _mRec->IsReady();
  }
  return false;
}

// Readiness is tested again here, so a caller that skipped CheckReadied still gets an answer. An
// empty call is accepted.
void AdsMediationMsg::ShowInterstitial(std::function<void(bool)> call) {
  if (GameFsm::IsMobile() && _interstitial && _interstitial->IsReady()) {
    _interstitial->Show(std::move(call));
    return;
  }
  if (call) call(false);
}

void AdsMediationMsg::ShowRewardVideo(std::function<void(bool)> call) {
  if (GameFsm::IsMobile() && _rewardVideo && _rewardVideo->IsReady()) {
    _rewardVideo->Show(std::move(call));
    return;
  }
  if (call) call(false);
}

void AdsMediationMsg::SetBanner(bool state) {
  if (!GameFsm::IsMobile() || !_bannerAds) return;
  // Remembers the wish, not what is on screen: it stays true when the MREC or a battle keeps the
  // banner away, and also when the start of a battle hides it.
  _mBannerState = state;
  if (!state) {
    HideBanner();
    return;
  }
  if (_mRecState || GameFsm::CurEGameState() == EGameFsmState::Battling) return;
  DottingMsg::AdsDotting(EDottingType::ShowBanner, "");
  ShowBanner();
}

void AdsMediationMsg::SetMRec(bool state, engine::AdViewPosition position) {
  if (!GameFsm::IsMobile() || !_mRec) return;
  // Set before the calls to SetBanner below. On closing, SetBanner(true) would return early if
  // this were still true, and the banner would not come back.
  _mRecState = state;
  if (state) {
    DottingMsg::AdsDotting(EDottingType::ShowMRec, "");
    ShowMRec(position);
    SetBanner(false);
  } else {
    HideMRec();
    // Asks for the banner whatever its state was before the MREC opened; a battle in progress
    // still keeps it hidden.
    SetBanner(true);
  }
}

void AdsMediationMsg::ShowBanner(std::function<void(bool)> call) {
  if (_bannerAds) _bannerAds->Show(std::move(call));
}
void AdsMediationMsg::HideBanner() {
  if (_bannerAds) _bannerAds->Hide();
}
void AdsMediationMsg::ShowMRec(engine::AdViewPosition position) {
  if (_mRec) _mRec->ShowAt(position);
}
void AdsMediationMsg::HideMRec() {
  if (_mRec) _mRec->Hide();
}

// Leaves _instance alone; onDestroy clears that itself.
void AdsMediationMsg::ResetForTests() {
  _mRec.reset();
  _bannerAds.reset();
  _rewardVideo.reset();
  _interstitial.reset();
  _maxInitialized = false;
  _mRecState = false;
  _mBannerState = false;
}
