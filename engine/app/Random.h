// Random: the one seeded generator every random draw of the game comes from, so the same
// seed and the same input give the same run (--seed).
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void seed(uint64_t seed);
  // Uniform float in [a, b].
  static float range(float a, float b);
  // Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int rangeInt(int minInclusive, int maxExclusive);
  // Uniform int in [a, b], both ends included.
  static int rangeIntInclusive(int a, int b);
  // Uniform float in [0, 1).
  static float value();
  static std::mt19937_64& generator();
};

}  // namespace engine
