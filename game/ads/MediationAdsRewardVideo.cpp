#include "game/ads/MediationAdsRewardVideo.h"

#include "engine/app/Log.h"
#include "engine/services/AdNetwork.h"

MediationAdsRewardVideo::MediationAdsRewardVideo(std::string id) : MediationAdsBase(std::move(id)) {
  engine::AdCallbacks cb;
  std::weak_ptr<bool> alive = _alive;
  cb.onLoaded = [this, alive](const std::string&, const engine::AdInfo&) {
    if (alive.lock()) retryAttempt = 0;
  };
  cb.onLoadFailed = [this, alive](const std::string& unit, const engine::AdError& e) {
    if (!alive.lock()) return;
    const float s = ScheduleRetry([this] { Load(); });
    engine::Log::info("Ads", "Load failed, adUnitId:", unit, ": ", e.message, "\nRetrying in ", static_cast<int>(s), "s...");
  };
  cb.onDisplayed = [](const std::string& unit, const engine::AdInfo& info) {
    engine::Log::debug("Ads", "reward video displayed ", unit, " ", info.creativeId);
  };
  cb.onClicked = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "reward video clicked ", unit); };
  cb.onRevenuePaid = [](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", "reward video revenue ", unit); };
  cb.onRewardReceived = [this, alive](const std::string&, const std::string&, const engine::AdInfo&) {
    if (alive.lock()) Answer(true);
  };
  cb.onHidden = [this, alive](const std::string&, const engine::AdInfo&) {
    if (!alive.lock()) return;
    Answer(false);  // closed before the reward: the caller hears no, not nothing
    Load();
  };
  cb.onDisplayFailed = [this, alive](const std::string&, const engine::AdError&, const engine::AdInfo&) {
    if (!alive.lock()) return;
    Answer(false);
    Load();
  };
  engine::AdNetwork::setCallbacks(engine::AdFormat::Rewarded, std::move(cb));
  Load();
}

MediationAdsRewardVideo::~MediationAdsRewardVideo() { engine::AdNetwork::setCallbacks(engine::AdFormat::Rewarded, {}); }

void MediationAdsRewardVideo::Load() { engine::AdNetwork::loadRewardedAd(adId); }

bool MediationAdsRewardVideo::IsReady() { return engine::AdNetwork::isRewardedAdReady(adId); }

void MediationAdsRewardVideo::Show(ShowCall showCall) {
  showCallback = std::move(showCall);
  if (engine::AdNetwork::isRewardedAdReady(adId))
    engine::AdNetwork::showRewardedAd(adId);
  else
    Answer(false);
}
