/*
 * Supplies the banner's network calls and starting position to the shared rectangle handler, then
 * sets an opaque black background.
 */
#include "game/ads/MediationAdsBanner.h"

namespace {
const MediationAdsRectangle::Format kBanner{
    .format = engine::AdFormat::Banner,
    .name = "banner",
    .position = engine::AdViewPosition::TopCenter,
    .create = &engine::AdNetwork::createBanner,
    .show = &engine::AdNetwork::showBanner,
    .hide = &engine::AdNetwork::hideBanner,
};
}  // namespace

MediationAdsBanner::MediationAdsBanner(std::string id) : MediationAdsRectangle(std::move(id), kBanner) {
  // Uses adId, since id has been handed to the base with std::move.
  engine::AdNetwork::setBannerBackgroundColor(adId, 0.f, 0.f, 0.f, 1.f);
}
