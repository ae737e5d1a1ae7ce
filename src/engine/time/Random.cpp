#include "engine/time/Random.h"

namespace engine {
namespace {
std::mt19937& Engine() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

std::mt19937& Random::Generator() { return Engine(); }

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Drawn by hand rather than with uniform_int_distribution so a seed gives the same draws
  // with every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw;
  do {
    draw = Engine()();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 24 random bits over [0, 1].
  return static_cast<float>(Engine()() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  return min + (max - min) * Value();
}

}  // namespace engine
