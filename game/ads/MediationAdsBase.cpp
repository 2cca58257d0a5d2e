/*
 * Holds the retry timing and the one-time answer shared by the ad handlers.
 */
#include "game/ads/MediationAdsBase.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/core/MainTaskProcessor.h"

// The clamp keeps waits between 1 and 32 seconds; ScheduleRetry counts first, so its waits start
// at 2.
float MediationAdsBase::RetryDelay(int attempt) { return std::pow(2.f, static_cast<float>(std::min(5, std::max(0, attempt)))); }

float MediationAdsBase::ScheduleRetry(std::function<void()> load) {
  ++retryAttempt;
  const float delay = RetryDelay(retryAttempt);
  // The queued task can outlive the handler; the expired pointer then skips the load.
  std::weak_ptr<bool> alive = _alive;
  MainTaskProcessor::AppendOneAction(
      [alive, load = std::move(load)] {
        if (alive.lock()) load();
      },
      delay);
  return delay;
}

void MediationAdsBase::Answer(bool state) {
  // Cleared before running, so a callback that starts another show keeps its new callback.
  auto call = std::move(showCallback);
  showCallback = nullptr;
  if (call) call(state);
}
