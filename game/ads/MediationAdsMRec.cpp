#include "game/ads/MediationAdsMRec.h"

#include "engine/app/Log.h"

MediationAdsMRec::MediationAdsMRec(std::string id) : MediationAdsBase(std::move(id)) {
  engine::AdCallbacks cb;
  std::weak_ptr<bool> alive = _alive;
  cb.onLoaded = [this, alive](const std::string&, const engine::AdInfo&) {
    if (alive.lock()) _isReady = true;
  };
  cb.onLoadFailed = [this, alive](const std::string& unit, const engine::AdError& e) {
    if (!alive.lock()) return;
    _isReady = false;
    engine::Log::info("Ads", "MREC load failed, adUnitId:", unit, ": ", e.message);
  };
  cb.onClicked = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "MREC clicked ", unit); };
  cb.onExpanded = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "MREC expanded ", unit); };
  cb.onCollapsed = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "MREC collapsed ", unit); };
  engine::AdNetwork::setCallbacks(engine::AdFormat::MRec, std::move(cb));
  engine::AdNetwork::createMRec(adId, engine::AdViewPosition::CenterLeft);
}

MediationAdsMRec::~MediationAdsMRec() { engine::AdNetwork::setCallbacks(engine::AdFormat::MRec, {}); }

void MediationAdsMRec::Show(ShowCall showCall) {
  engine::AdNetwork::showMRec(adId);
  if (showCall) showCall(true);
}

void MediationAdsMRec::ShowAt(engine::AdViewPosition position) {
  engine::AdNetwork::updateMRecPosition(adId, position);
  engine::AdNetwork::showMRec(adId);
}

void MediationAdsMRec::Hide() { engine::AdNetwork::hideMRec(adId); }
