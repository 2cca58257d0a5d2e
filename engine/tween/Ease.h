// Ease: the easing curves of tweens. An ease maps the normalised time t in [0, 1] to the
// progress of the value (0 at the start, 1 at the end; back, elastic and bounce curves
// overshoot or rebound in between). The default ease of every tween except shakes is
// OutQuad; shakes default to Linear.
#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at normalised time t (clamped to [0, 1]); exactly 0 at t = 0 and 1 at t = 1.
float evaluateEase(Ease ease, float t);
// "OutBack" → Ease::OutBack (the enumerator's name); none for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
const char* easeName(Ease ease);

}  // namespace engine
