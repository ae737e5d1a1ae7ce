// Slider: a value 0..1 shown as a fill.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Behaviour {
 public:
  // The fill: its anchors run from 0 to the value along x (anchorMin.x = 0, anchorMax.x = value).
  RectTransform* fillRect = nullptr;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; listeners hear of a change only.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

 protected:
  void Awake() override { ApplyFill(); }

 private:
  void ApplyFill();
  float value_ = 0.0f;
};

}  // namespace engine
