/*
 * Serves every draw from one shared generator, so an added or removed draw shifts all later
 * results. Without a seed() call, the fixed starting seed repeats the same sequence each run.
 */
#include "engine/app/Random.h"

namespace engine {
namespace {
std::mt19937_64& gen() {
  static std::mt19937_64 g(20261223ull);
  return g;
}
}  // namespace

void Random::seed(uint64_t s) { gen().seed(s); }
std::mt19937_64& Random::generator() { return gen(); }

float Random::value() {
  // 24 random bits give every float in [0, 1) the same chance.
  return static_cast<float>(gen()() >> 40) * (1.0f / 16777216.0f);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::rangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return rangeIntInclusive(minInclusive, maxExclusive - 1);
}

int Random::rangeIntInclusive(int a, int b) {
  if (b < a) std::swap(a, b);
  // Widening to 64 bits first keeps the full int range from overflowing: its span is 2^32.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  return static_cast<int>(a + static_cast<int64_t>(gen()() % span));
}

}  // namespace engine
