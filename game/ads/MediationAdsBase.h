// MediationAdsBase: one advert format of the ad network (interstitial, reward video, banner,
// MREC). A handler keeps its advert loaded, retries a failed load with a capped exponential
// back-off (2, 4, 8, 16, 32, then always 32 s of game time) and turns the network's callbacks
// into one yes/no answer per show.
#pragma once
#include <functional>
#include <memory>
#include <string>

class MediationAdsBase {
 public:
  using ShowCall = std::function<void(bool)>;
  explicit MediationAdsBase(std::string id) : adId(std::move(id)) {}
  virtual ~MediationAdsBase() = default;

  virtual void Show(ShowCall showCall) = 0;
  virtual bool IsReady() = 0;

  // Seconds before the next load after `attempt` consecutive failures.
  static float RetryDelay(int attempt);

  int retryAttempt = 0;
  std::string adId;
  ShowCall showCallback;

 protected:
  // Counts the failure and loads again after the back-off; returns the delay.
  float ScheduleRetry(std::function<void()> load);
  // Runs and clears the current show's callback (at most one answer per show).
  void Answer(bool state);
  // Every handler's callbacks and retries are dropped once it is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
