/*
 * Drives one rectangle ad through the function pointers in its Format, while the ad network's load
 * callbacks keep the flag that IsReady returns.
 */
#include "game/ads/MediationAdsRectangle.h"

#include "engine/app/Log.h"

MediationAdsRectangle::MediationAdsRectangle(std::string id, const Format& format) : MediationAdsBase(std::move(id)), _format(format) {
  engine::AdCallbacks cb;
  // The callbacks that touch members check this first and do nothing once _alive has expired; the
  // logging ones capture only the name.
  std::weak_ptr<bool> alive = _alive;
  const char* name = _format.name;
  cb.onLoaded = [this, alive](const std::string&, const engine::AdInfo&) {
    if (alive.lock()) _isReady = true;
  };
  cb.onLoadFailed = [this, alive, name](const std::string& unit, const engine::AdError& e) {
    if (!alive.lock()) return;
    _isReady = false;
    engine::Log::info("Ads", name, " load failed, adUnitId:", unit, ": ", e.message);
  };
  cb.onClicked = [name](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", name, " clicked ", unit); };
  cb.onExpanded = [name](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", name, " expanded ", unit); };
  cb.onCollapsed = [name](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", name, " collapsed ", unit); };
  // Set before create, so that a load result arriving at once still finds its handler.
  engine::AdNetwork::setCallbacks(_format.format, std::move(cb));
  _format.create(adId, _format.position);
}

MediationAdsRectangle::~MediationAdsRectangle() { engine::AdNetwork::setCallbacks(_format.format, {}); }

void MediationAdsRectangle::Show(ShowCall showCall) {
  _format.show(adId);
  // Yes is answered straight after the show call, whatever _isReady says.
  if (showCall) showCall(true);
}

void MediationAdsRectangle::Hide() { _format.hide(adId); }
