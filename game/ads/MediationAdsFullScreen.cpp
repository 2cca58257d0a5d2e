/*
 * Runs the load, show and reload cycle of a full-screen advert by hooking its callbacks into the
 * network. The constructor registers them and starts the first load; a close or a failed display
 * answers the caller and loads the next advert, while a failed load schedules a retry. Callbacks
 * that touch the handler first check the _alive token.
 */
#include "game/ads/MediationAdsFullScreen.h"

#include "engine/app/Log.h"

// The format is kept by reference and must outlive the handler, as a file-level constant does.
MediationAdsFullScreen::MediationAdsFullScreen(std::string id, const Format& format) : MediationAdsBase(std::move(id)), _format(format) {
  engine::AdCallbacks cb;
  std::weak_ptr<bool> alive = _alive;
  // Copied out so that the callbacks that only log need not capture the handler.
  const char* name = _format.name;
  cb.onLoaded = [this, alive](const std::string&, const engine::AdInfo&) {
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    if (alive.lock()) retryAttempt = 0;
  };
  cb.onLoadFailed = [this, alive](const std::string& unit, const engine::AdError& e) {
    if (!alive.lock()) return;
    const float s = ScheduleRetry([this] { Load(); });
    engine::Log::info("Ads", _format.loadFailedLead, unit, _format.loadFailedMid, e.message, "\nRetrying in ", static_cast<int>(s), "s...");
  };
  cb.onDisplayed = [name](const std::string& unit, const engine::AdInfo& info) {
    engine::Log::debug("Ads", name, " displayed ", unit, " ", info.creativeId);
  };
  cb.onClicked = [name](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", name, " clicked ", unit); };
  cb.onRevenuePaid = [name](const std::string& unit, const engine::AdInfo&) { engine::Log::debug("Ads", name, " revenue ", unit); };
  if (_format.rewarded) {
    cb.onRewardReceived = [this, alive](const std::string&, const std::string&, const engine::AdInfo&) {
      if (alive.lock()) Answer(true);
    };
  }
  cb.onHidden = [this, alive](const std::string&, const engine::AdInfo&) {
    if (!alive.lock()) return;
    // A reward video closed before its reward: the caller hears no, not nothing (after the
    // reward the answer is already given and this one finds no callback left).
    Answer(!_format.rewarded);
    Load();
  };
  cb.onDisplayFailed = [this, alive](const std::string&, const engine::AdError&, const engine::AdInfo&) {
    if (!alive.lock()) return;
    Answer(false);
    Load();
  };
  // Registered before the first load, so a result that arrives during the call finds them.
  engine::AdNetwork::setCallbacks(_format.format, std::move(cb));
  Load();
}

MediationAdsFullScreen::~MediationAdsFullScreen() { engine::AdNetwork::setCallbacks(_format.format, {}); }

void MediationAdsFullScreen::Load() { _format.load(adId); }

bool MediationAdsFullScreen::IsReady() { return _format.isReady(adId); }

void MediationAdsFullScreen::Show(ShowCall showCall) {
  // Stored before the show, because the advert may answer inside that call.
  showCallback = std::move(showCall);
  if (_format.isReady(adId))
    _format.show(adId);
  else
    Answer(false);  // the flow that asked never waits for an advert that cannot come
}
