/*
 * Keeps a finite value in 0..1 and mirrors it in the fill's right anchor, so the fill follows its
 * parent's width by itself.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
  float old = value_;
  SetValueWithoutNotify(value);
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  // Infinity becomes 0, not 1.
  value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  ApplyFill();
}

void Slider::ApplyFill() {
  if (!fillRect) return;
  fillRect->anchorMin.x = 0.0f;
  fillRect->anchorMax.x = value_;
  fillRect->sizeDelta.x = 0.0f;
  fillRect->anchoredPosition.x = 0.0f;
}

}  // namespace engine
