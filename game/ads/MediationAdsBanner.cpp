#include "game/ads/MediationAdsBanner.h"

#include "engine/app/Log.h"
#include "engine/services/AdNetwork.h"

MediationAdsBanner::MediationAdsBanner(std::string id) : MediationAdsBase(std::move(id)) {
  engine::AdCallbacks cb;
  std::weak_ptr<bool> alive = _alive;
  cb.onLoaded = [this, alive](const std::string&, const engine::AdInfo&) {
    if (alive.lock()) _isReady = true;
  };
  cb.onLoadFailed = [this, alive](const std::string& unit, const engine::AdError& e) {
    if (!alive.lock()) return;
    _isReady = false;
    engine::Log::info("Ads", "banner load failed, adUnitId:", unit, ": ", e.message);
  };
  cb.onClicked = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "banner clicked ", unit); };
  cb.onExpanded = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "banner expanded ", unit); };
  cb.onCollapsed = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "banner collapsed ", unit); };
  engine::AdNetwork::setCallbacks(engine::AdFormat::Banner, std::move(cb));
  engine::AdNetwork::createBanner(adId, engine::AdViewPosition::TopCenter);
  engine::AdNetwork::setBannerBackgroundColor(adId, 0.f, 0.f, 0.f, 1.f);
}

MediationAdsBanner::~MediationAdsBanner() { engine::AdNetwork::setCallbacks(engine::AdFormat::Banner, {}); }

void MediationAdsBanner::Show(ShowCall showCall) {
  engine::AdNetwork::showBanner(adId);
  if (showCall) showCall(true);
}

void MediationAdsBanner::Hide() { engine::AdNetwork::hideBanner(adId); }
