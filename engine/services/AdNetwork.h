// AdNetwork: the stand-in for an ad mediation SDK, serving the game's own house adverts.
// It offers what a mediation SDK offers: an SDK key and a one-time initialisation callback;
// interstitials and reward videos by ad unit (load, is-ready, show); a banner and an MREC by
// ad unit (create at a screen position, move, show, hide); and per-format callbacks (loaded,
// load failed, displayed, clicked, hidden, display failed, revenue paid, reward received,
// expanded, collapsed).
//
// It always answers: every load ends in loaded or load failed, every show in displayed and
// hidden (and reward received for a watched video) or display failed. With no presenter
// installed (headless runs) every answer is given at once, inside the call. With a presenter
// (windowed runs) loads take loadDelay seconds of unscaled time (stepped by tick()) and the
// presenter draws the full-screen advert with its countdown and close button, and the banner
// and MREC rectangles.
//
// Test hooks: failNextLoads(n) makes the next n loads of a format fail.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdFormat : int { Interstitial = 0, Rewarded = 1, Banner = 2, MRec = 3 };
inline constexpr int kAdFormatCount = 4;

enum class AdViewPosition : int { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct AdInfo {
  std::string adUnitId;
  std::string networkName = "House";
  std::string creativeId;
  double revenue = 0.0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdCallbacks {
  std::function<void(const std::string& adUnitId, const AdInfo&)> onLoaded;
  std::function<void(const std::string& adUnitId, const AdError&)> onLoadFailed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onDisplayed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onClicked;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onHidden;
  std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onRevenuePaid;
  std::function<void(const std::string& adUnitId, const std::string& reward, const AdInfo&)> onRewardReceived;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onExpanded;
  std::function<void(const std::string& adUnitId, const AdInfo&)> onCollapsed;
};

// Draws house adverts. The network asks; the presenter answers when the player closes.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // A full-screen advert: the close button appears after countdownSeconds; closed(true) when
  // the player watched to the end of the countdown, closed(false) when it was closed early
  // (reward videos only offer that). Returns false when it cannot show now.
  virtual bool presentFullScreen(AdFormat format, const std::string& adUnitId, float countdownSeconds,
                                 std::function<void(bool watched)> closed) = 0;
  // The banner or MREC rectangle at a position: shown or hidden.
  virtual void setRectangle(AdFormat format, AdViewPosition position, bool visible) = 0;
};

class AdNetwork {
 public:
  // --- SDK start-up
  static void setSdkKey(std::string key);
  static const std::string& sdkKey();
  // Starts initialisation; initialised runs once (at once without a presenter, otherwise at
  // the next tick).
  static void initializeSdk(std::function<void()> initialised);
  static bool isInitialized();
  static void showMediationDebugger();

  // --- callbacks, one set per format (replaces the previous set)
  static void setCallbacks(AdFormat format, AdCallbacks callbacks);

  // --- interstitials and reward videos
  static void loadInterstitial(const std::string& adUnitId);
  static bool isInterstitialReady(const std::string& adUnitId);
  static void showInterstitial(const std::string& adUnitId);
  static void loadRewardedAd(const std::string& adUnitId);
  static bool isRewardedAdReady(const std::string& adUnitId);
  static void showRewardedAd(const std::string& adUnitId);

  // --- banner and MREC
  static void createBanner(const std::string& adUnitId, AdViewPosition position);
  static void setBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
  static void showBanner(const std::string& adUnitId);
  static void hideBanner(const std::string& adUnitId);
  static void createMRec(const std::string& adUnitId, AdViewPosition position);
  static void updateMRecPosition(const std::string& adUnitId, AdViewPosition position);
  static void showMRec(const std::string& adUnitId);
  static void hideMRec(const std::string& adUnitId);
  static bool isBannerShown();
  static bool isMRecShown();
  static AdViewPosition mRecPosition();

  // --- house behaviour
  // Installs the presenter (nullptr: everything answers at once, nothing is drawn); it is
  // handed the banner and MREC already shown.
  static void setPresenter(std::unique_ptr<AdPresenter> presenter);
  static AdPresenter* presenter();
  // Seconds a load takes with a presenter (default 0.5) and the full-screen countdown (default 5).
  static void setLoadDelay(float seconds);
  static void setCountdown(float seconds);
  // Steps pending loads and the initialisation (unscaled seconds).
  static void tick(float seconds);
  // The next n loads of that format fail.
  static void failNextLoads(AdFormat format, int n);
  // Counts for tests and the developer panel.
  static int loadRequests(AdFormat format);
  static int shows(AdFormat format);
  // Back to a fresh network: no key, not initialised, no callbacks, no presenter, nothing loaded.
  static void reset();
};

}  // namespace engine
