/*
 * Describes the interstitial to the shared full-screen handler, which does all the work.
 */
#include "game/ads/MediationAdsInterstitial.h"

namespace {
// With rewarded false no reward callback is installed, and closing runs Answer(!false), so the
// caller hears yes.
const MediationAdsFullScreen::Format kInterstitial{
    .format = engine::AdFormat::Interstitial,
    .name = "interstitial",
    .loadFailedLead = "《OnInterstitialLoadFailedEvent》 adUnitId:",
    .loadFailedMid = " - Load failed: ",
    .load = &engine::AdNetwork::loadInterstitial,
    .isReady = &engine::AdNetwork::isInterstitialReady,
    .show = &engine::AdNetwork::showInterstitial,
    .rewarded = false,
};
}  // namespace

MediationAdsInterstitial::MediationAdsInterstitial(std::string id) : MediationAdsFullScreen(std::move(id), kInterstitial) {}
