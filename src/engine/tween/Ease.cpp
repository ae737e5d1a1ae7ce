/*
 * Turns a curve and a time t into progress, and converts curves to and from their names. Evaluate
 * settles NaN and any t outside 0..1 first, so the formulas in its switch see only values strictly
 * between 0 and 1. Both name lookups go through one table indexed by the enum's numeric value.
 * Nothing here keeps state, so calls can come in any order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr float Pi = 3.14159265358979323846f;

float PowIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// PowIn turned about the centre: for n = 2 and t = 0.5 it gives 1 - 0.25 = 0.75.
float PowOut(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
// The factor 2^(n-1) makes the halves meet at 0.5: with n = 3, 4 * 0.125 from the left and 1 - 1/2
// from the right.
float PowInOut(float t, int n) {
  const float p = static_cast<float>(n);
  return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

// Four arcs of one parabola. Each shift of t centres an arc on its lowest point and the constant
// is that point's height, so neighbours meet at 1: at t = 1/2.75 the first gives 1 and the second
// 0.25 + 0.75.
float BounceOut(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Order and count must match enum Ease, since EaseName and ParseEase cast between index and
// enumerator.
constexpr std::array<std::string_view, 32> Names = {
    "Unset",     "Linear",    "InQuad",     "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InSine",    "OutSine",
    "InOutSine", "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",
    "OutBack",   "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  // Without these two guards InExpo would give 2^-10 at t = 0, and the Circ curves could take the
  // root of a negative number.
  if (t >= 1.0f) return 1.0f;
  // c3 - c1 is 1, which brings InBack to 1 at t = 1.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
  constexpr float c4 = 2.0f * Pi / 3.0f, c5 = 2.0f * Pi / 4.5f;
  switch (ease) {
    // Tween swaps Unset for its default before calling, so this matters to direct callers.
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine: return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                      : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (2.0f * t - 2.0f) + c2) + 2.0f) / 2.0f;
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum.
  return t;
}

// A negative value becomes a huge index, so one test covers both ends.
std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < Names.size() ? Names[index] : "Unset";
}

// The match is case-sensitive, and "Unset" parses like any other name.
std::optional<Ease> ParseEase(std::string_view name) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine
