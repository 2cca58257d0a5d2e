/*
 * Computes the easing curves and converts eases to and from their names. evaluateEase pins both
 * ends of the tween first and then picks a formula by enumerator, with the bounce and elastic
 * shapes in helpers of their own. The In, Out and InOut forms of a family are mirrors or
 * half-scale joins of one curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;  // period of the elastic curves (fraction of the tween)

// Four parabolas that meet at 1. n is d squared, so the first reaches 1 at t = 1/d; the later ones
// are centred at 1.5/d, 2.25/d and 2.625/d with floors 0.75, 0.9375 and 0.984375, which gives
// smaller and smaller rebounds.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float outElastic(float t) {
  // The formula gives about 1.0005 at t = 1, so both ends are returned exactly instead.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // A shift of a quarter period makes the sine -1 at t = 0, so the curve starts at 0.
  const float s = kElasticPeriod / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / kElasticPeriod) + 1.f;
}

// Equals 1 - outElastic(1 - t): the swing grows towards the end.
float inElastic(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const float s = kElasticPeriod / 4.f;
  return -std::pow(2.f, 10.f * (t - 1.f)) * std::sin((t - 1.f - s) * (2.f * kPi) / kElasticPeriod);
}

struct Named {
  Ease ease;
  const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},         {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};
}  // namespace

float evaluateEase(Ease ease, float t) {
  // Needed for exact ends: InExpo, for one, would give 2^-10, about 0.001, at t = 0.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      // u runs from 1 at t = 0.5 down to 0 at the end; at t = 0.75 it is 0.5 and the result is
      // 0.9375.
      const float u = -2.f * t + 2.f;
      return 1.f - u * u * u / 2.f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = 1.f - t;
      return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.f * t * t * t * t;
      const float u = -2.f * t + 2.f;
      return 1.f - u * u * u * u / 2.f;
    }
    case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    // Dips below 0 first: at t = 0.5 the result is about -0.088.
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.f * t;
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
      }
      const float u = 2.f * t - 2.f;
      return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::InOutElastic: return t < 0.5f ? inElastic(2.f * t) / 2.f : (outElastic(2.f * t - 1.f) + 1.f) / 2.f;
    case Ease::InBounce: return 1.f - outBounce(1.f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value outside the enumerators, which is treated as linear.
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  // The match is exact and case-sensitive.
  for (const auto& n : kNames)
    if (name == n.name) return n.ease;
  return std::nullopt;
}

const char* easeName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

}  // namespace engine
