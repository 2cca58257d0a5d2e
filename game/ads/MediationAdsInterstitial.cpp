#include "game/ads/MediationAdsInterstitial.h"

#include "engine/app/Log.h"
#include "engine/services/AdNetwork.h"

MediationAdsInterstitial::MediationAdsInterstitial(std::string id) : MediationAdsBase(std::move(id)) {
  engine::AdCallbacks cb;
  std::weak_ptr<bool> alive = _alive;
  cb.onLoaded = [this, alive](const std::string&, const engine::AdInfo&) {
    if (alive.lock()) retryAttempt = 0;
  };
  cb.onLoadFailed = [this, alive](const std::string& unit, const engine::AdError& e) {
    if (!alive.lock()) return;
    const float s = ScheduleRetry([this] { Load(); });
    engine::Log::info("Ads", "《OnInterstitialLoadFailedEvent》 adUnitId:", unit, " - Load failed: ", e.message, "\nRetrying in ",
                      static_cast<int>(s), "s...");
  };
  cb.onDisplayed = [](const std::string& unit, const engine::AdInfo& info) {
    engine::Log::debug("Ads", "interstitial displayed ", unit, " ", info.creativeId);
  };
  cb.onClicked = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "interstitial clicked ", unit); };
  cb.onRevenuePaid = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "interstitial revenue ", unit); };
  cb.onHidden = [this, alive](const std::string&, const engine::AdInfo&) {
    if (!alive.lock()) return;
    Answer(true);
    Load();
  };
  cb.onDisplayFailed = [this, alive](const std::string&, const engine::AdError&, const engine::AdInfo&) {
    if (!alive.lock()) return;
    Answer(false);
    Load();
  };
  engine::AdNetwork::setCallbacks(engine::AdFormat::Interstitial, std::move(cb));
  Load();
}

MediationAdsInterstitial::~MediationAdsInterstitial() { engine::AdNetwork::setCallbacks(engine::AdFormat::Interstitial, {}); }

void MediationAdsInterstitial::Load() { engine::AdNetwork::loadInterstitial(adId); }

bool MediationAdsInterstitial::IsReady() { return engine::AdNetwork::isInterstitialReady(adId); }

void MediationAdsInterstitial::Show(ShowCall showCall) {
  showCallback = std::move(showCall);
  if (engine::AdNetwork::isInterstitialReady(adId))
    engine::AdNetwork::showInterstitial(adId);
  else
    Answer(false);  // the flow that asked never waits for an advert that cannot come
}
