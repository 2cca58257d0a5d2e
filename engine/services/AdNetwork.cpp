/*
 * Answers ad requests from one shared State that every public function reaches through S(). A load
 * request goes through StartLoad, which either finishes inside the call or queues the load for
 * tick() to count down, depending on whether a presenter is installed. FinishLoad then records the
 * outcome in the ready map, which a full-screen show checks and uses up. The banner and MREC keep
 * their own record of unit, position and visibility, so a presenter installed later can be brought
 * up to date.
 */
#include "engine/services/AdNetwork.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct PendingLoad {
  AdFormat format;
  std::string unit;
  // Seconds left; tick() lowers it and the load is due at zero or below.
  float remaining;
};

struct RectAd {
  std::string unit;
  AdViewPosition position = AdViewPosition::TopCenter;
  bool created = false;
  bool shown = false;
};

struct State {
  std::string key;
  bool initialized = false;
  bool initPending = false;
  std::function<void()> onInitialised;
  std::array<AdCallbacks, kAdFormatCount> callbacks;
  // Keyed by format index and ad unit, so one unit id used under two formats has two separate
  // entries; a missing entry means not ready.
  std::map<std::pair<int, std::string>, bool> ready;
  std::vector<PendingLoad> pending;
  // Failures still to hand out, counted per format and used up when a load finishes, not when it
  // is requested.
  std::array<int, kAdFormatCount> failNext{};
  std::array<int, kAdFormatCount> loadRequests{};
  std::array<int, kAdFormatCount> shows{};
  RectAd banner;
  RectAd mrec;
  std::unique_ptr<AdPresenter> presenter;
  float loadDelay = 0.5f;
  float countdown = 5.f;
  int creative = 0;
};

// Never destroyed: handlers that outlive main's statics may still unsubscribe at exit.
State& S() {
  static State* s = new State;
  return *s;
}

int Idx(AdFormat f) { return static_cast<int>(f); }

AdInfo InfoOf(const std::string& unit) {
  AdInfo info;
  info.adUnitId = unit;
  // The counter is shared by all formats and rises before onLoaded is reported, so the first
  // successful load gives "house-1" and the sixth gives "house-0" (6 % 6).
  info.creativeId = "house-" + std::to_string(S().creative % 6);
  info.revenue = 0.0;
  return info;
}

// Callbacks are copied before they run: a callback may replace the set it came from.
AdCallbacks CallbacksOf(AdFormat f) { return S().callbacks[Idx(f)]; }

// The ready flag is written before the callback runs, so a handler that asks whether the unit is
// ready, or shows it right away, sees the result of this load.
void FinishLoad(AdFormat f, const std::string& unit) {
  State& s = S();
  AdCallbacks cb = CallbacksOf(f);
  if (s.failNext[Idx(f)] > 0) {
    --s.failNext[Idx(f)];
    s.ready[{Idx(f), unit}] = false;
    if (cb.onLoadFailed) cb.onLoadFailed(unit, AdError{204, "No Fill"});
    return;
  }
  s.ready[{Idx(f), unit}] = true;
  ++s.creative;
  if (cb.onLoaded) cb.onLoaded(unit, InfoOf(unit));
}

void StartLoad(AdFormat f, const std::string& unit) {
  State& s = S();
  // Counted before the duplicate check, so a repeated request for a unit still loading raises the
  // count without queuing a second load.
  ++s.loadRequests[Idx(f)];
  if (!s.presenter) {
    FinishLoad(f, unit);
    return;
  }
  for (auto& p : s.pending)
    if (p.format == f && p.unit == unit) return;  // already loading
  // The delay is copied into the entry, so a later setLoadDelay affects only loads queued after
  // it.
  s.pending.push_back({f, unit, s.loadDelay});
}

bool IsReady(AdFormat f, const std::string& unit) {
  // find() rather than operator[], so asking about an unknown unit adds no entry.
  auto it = S().ready.find({Idx(f), unit});
  return it != S().ready.end() && it->second;
}

void ShowFullScreen(AdFormat f, const std::string& unit) {
  State& s = S();
  AdCallbacks cb = CallbacksOf(f);
  // Taken once and captured by the close handler, so every callback of this show carries the same
  // creative even if other loads finish while the advert is open.
  const AdInfo info = InfoOf(unit);
  if (!IsReady(f, unit)) {
    if (cb.onDisplayFailed) cb.onDisplayFailed(unit, AdError{-23, "Ad not ready"}, info);
    return;
  }
  // Cleared before any callback runs: a handler that loads the next advert from onDisplayed or
  // onHidden may set the flag again within this call, and clearing it afterwards would lose that
  // load.
  s.ready[{Idx(f), unit}] = false;  // an advert is shown once
  // May run long after this function returns, so it holds copies and looks up the callbacks again
  // at closing time. The order is revenue, reward, hidden; the reward needs both the rewarded
  // format and a full watch.
  auto closed = [f, unit, info](bool watched) {
    AdCallbacks c = CallbacksOf(f);
    if (c.onRevenuePaid) c.onRevenuePaid(unit, info);
    if (f == AdFormat::Rewarded && watched && c.onRewardReceived) c.onRewardReceived(unit, "coins", info);
    if (c.onHidden) c.onHidden(unit, info);
  };
  if (s.presenter) {
    if (!s.presenter->presentFullScreen(f, unit, s.countdown, closed)) {
      if (cb.onDisplayFailed) cb.onDisplayFailed(unit, AdError{-24, "Cannot present now"}, info);
      return;
    }
    ++s.shows[Idx(f)];
    if (cb.onDisplayed) cb.onDisplayed(unit, info);
    return;
  }
  ++s.shows[Idx(f)];
  if (cb.onDisplayed) cb.onDisplayed(unit, info);
  // With no presenter the advert counts as watched to the end, so a rewarded show pays out before
  // the call returns.
  closed(true);
}

void CreateRect(RectAd& r, AdFormat f, const std::string& unit, AdViewPosition pos) {
  r.unit = unit;
  r.position = pos;
  r.created = true;
  StartLoad(f, unit);
}

void ShowRect(RectAd& r, AdFormat f, const std::string& unit, bool visible) {
  if (!r.created || r.unit != unit) return;
  // Only a change of visibility goes further, so show, show, hide, show counts two shows.
  if (r.shown == visible) return;
  // Recorded even with no presenter, because setPresenter reads it to draw what should be visible.
  r.shown = visible;
  if (visible) ++S().shows[Idx(f)];
  if (S().presenter) S().presenter->setRectangle(f, r.position, visible);
  if (visible) {
    AdCallbacks cb = CallbacksOf(f);
    if (cb.onDisplayed) cb.onDisplayed(unit, InfoOf(unit));
  }
}

}  // namespace

void AdNetwork::setSdkKey(std::string key) { S().key = std::move(key); }
const std::string& AdNetwork::sdkKey() { return S().key; }

void AdNetwork::initializeSdk(std::function<void()> initialised) {
  State& s = S();
  if (s.initialized || s.initPending) return;  // initialisation happens once
  s.onInitialised = std::move(initialised);
  if (s.presenter) {
    s.initPending = true;
    return;
  }
  s.initialized = true;
  // Moved out and the slot emptied before the call, with initialized already true, so the handler
  // sees a finished start-up and State keeps no reference to it.
  auto call = std::move(s.onInitialised);
  s.onInitialised = nullptr;
  if (call) call();
}

bool AdNetwork::isInitialized() { return S().initialized; }
void AdNetwork::showMediationDebugger() {}
void AdNetwork::setCallbacks(AdFormat format, AdCallbacks callbacks) { S().callbacks[Idx(format)] = std::move(callbacks); }

void AdNetwork::loadInterstitial(const std::string& adUnitId) { StartLoad(AdFormat::Interstitial, adUnitId); }
bool AdNetwork::isInterstitialReady(const std::string& adUnitId) { return IsReady(AdFormat::Interstitial, adUnitId); }
void AdNetwork::showInterstitial(const std::string& adUnitId) { ShowFullScreen(AdFormat::Interstitial, adUnitId); }
void AdNetwork::loadRewardedAd(const std::string& adUnitId) { StartLoad(AdFormat::Rewarded, adUnitId); }
bool AdNetwork::isRewardedAdReady(const std::string& adUnitId) { return IsReady(AdFormat::Rewarded, adUnitId); }
void AdNetwork::showRewardedAd(const std::string& adUnitId) { ShowFullScreen(AdFormat::Rewarded, adUnitId); }

void AdNetwork::createBanner(const std::string& adUnitId, AdViewPosition position) {
  CreateRect(S().banner, AdFormat::Banner, adUnitId, position);
}
void AdNetwork::setBannerBackgroundColor(const std::string&, float, float, float, float) {}
void AdNetwork::showBanner(const std::string& adUnitId) { ShowRect(S().banner, AdFormat::Banner, adUnitId, true); }
void AdNetwork::hideBanner(const std::string& adUnitId) { ShowRect(S().banner, AdFormat::Banner, adUnitId, false); }
void AdNetwork::createMRec(const std::string& adUnitId, AdViewPosition position) {
  CreateRect(S().mrec, AdFormat::MRec, adUnitId, position);
}
void AdNetwork::updateMRecPosition(const std::string& adUnitId, AdViewPosition position) {
  RectAd& r = S().mrec;
  if (!r.created || r.unit != adUnitId || r.position == position) return;
  // The presenter is addressed by position, so the old rectangle is hidden before the stored
  // position changes. While the MREC is hidden only the stored position changes, and the next show
  // uses it.
  if (r.shown && S().presenter) S().presenter->setRectangle(AdFormat::MRec, r.position, false);
  r.position = position;
  if (r.shown && S().presenter) S().presenter->setRectangle(AdFormat::MRec, r.position, true);
}
void AdNetwork::showMRec(const std::string& adUnitId) { ShowRect(S().mrec, AdFormat::MRec, adUnitId, true); }
void AdNetwork::hideMRec(const std::string& adUnitId) { ShowRect(S().mrec, AdFormat::MRec, adUnitId, false); }
bool AdNetwork::isBannerShown() { return S().banner.shown; }
bool AdNetwork::isMRecShown() { return S().mrec.shown; }
AdViewPosition AdNetwork::mRecPosition() { return S().mrec.position; }

void AdNetwork::setPresenter(std::unique_ptr<AdPresenter> presenter) {
  State& s = S();
  s.presenter = std::move(presenter);
  // A new presenter draws what is already on screen.
  if (!s.presenter) return;
  if (s.banner.shown) s.presenter->setRectangle(AdFormat::Banner, s.banner.position, true);
  if (s.mrec.shown) s.presenter->setRectangle(AdFormat::MRec, s.mrec.position, true);
}
AdPresenter* AdNetwork::presenter() { return S().presenter.get(); }
void AdNetwork::setLoadDelay(float seconds) { S().loadDelay = seconds; }
void AdNetwork::setCountdown(float seconds) { S().countdown = seconds; }

void AdNetwork::tick(float seconds) {
  State& s = S();
  // Start-up comes before the loads, so a load queued by the initialised handler is already
  // stepped in this same tick: with a 0.5 delay and tick(0.1) it ends the call with 0.4 left.
  if (s.initPending) {
    s.initPending = false;
    s.initialized = true;
    auto call = std::move(s.onInitialised);
    s.onInitialised = nullptr;
    if (call) call();
  }
  if (s.pending.empty()) return;
  // Loads that finish may start others (a failed load retried elsewhere): take the due ones first.
  std::vector<PendingLoad> due;
  // With a 0.5 delay and ticks of 0.2, the remainder goes 0.3, 0.1, then below zero, so the load
  // is due on the third tick. erase() returns the next entry, so the iterator advances by hand
  // only when nothing was removed.
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    it->remaining -= seconds;
    if (it->remaining <= 0.f) {
      due.push_back(*it);
      it = s.pending.erase(it);
    } else {
      ++it;
    }
  }
  // Each due load has already left the pending list, so a failure handler can request the same
  // unit again without it being dropped as a duplicate; that new load waits for a later tick.
  for (auto& d : due) FinishLoad(d.format, d.unit);
}

// Replaces the remaining count rather than adding to it; 0 cancels failures not yet used.
void AdNetwork::failNextLoads(AdFormat format, int n) { S().failNext[Idx(format)] = n; }
int AdNetwork::loadRequests(AdFormat format) { return S().loadRequests[Idx(format)]; }
int AdNetwork::shows(AdFormat format) { return S().shows[Idx(format)]; }

void AdNetwork::reset() {
  State& s = S();
  // The presenter is destroyed first, while the rest of the state still holds its values. The
  // assignment then drops queued loads without calling their callbacks, and State stays at the
  // same address, so references from S() remain valid.
  s.presenter.reset();
  s = State{};
}

}  // namespace engine
