/*
 * Fills a constant table with the rewarded-ad calls and log wording and hands it to
 * MediationAdsFullScreen; the class adds no behaviour of its own to that base.
 */
#include "game/ads/MediationAdsRewardVideo.h"

namespace {
const MediationAdsFullScreen::Format kRewardVideo{
    .format = engine::AdFormat::Rewarded,
    .name = "reward video",
    .loadFailedLead = "Load failed, adUnitId:",
    .loadFailedMid = ": ",
    .load = &engine::AdNetwork::loadRewardedAd,
    .isReady = &engine::AdNetwork::isRewardedAdReady,
    .show = &engine::AdNetwork::showRewardedAd,
    .rewarded = true,
};
}  // namespace

MediationAdsRewardVideo::MediationAdsRewardVideo(std::string id) : MediationAdsFullScreen(std::move(id), kRewardVideo) {}
