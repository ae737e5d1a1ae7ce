#pragma once
// The one shared uniform random generator of the game. Re-seedable at any time; the same seed
// always gives the same sequence of draws (tests seed it).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // Uniform integer in [min, maxExclusive); min when the range is empty (maxExclusive <= min).
  static int Range(int min, int maxExclusive);
  // Uniform float in [min, max]; min when max <= min.
  static float Range(float min, float max);
  // Uniform float in [0, 1].
  static float Value();

  static std::mt19937& Generator();
};

}  // namespace engine
