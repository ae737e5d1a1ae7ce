#pragma once
// Easing curves over 0..1 (the usual Penner set). Every curve gives exactly 0 at t <= 0 and
// exactly 1 at t >= 1; back and elastic overshoot in between.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Unset,  // a tween without an easing of its own uses Tween::defaultEase
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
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

float Evaluate(Ease ease, float t);

// "OutQuad" <-> Ease::OutQuad (names as in the enum; settings use them).
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
