// FitBandHeight: scales its object down (never up) so that a band `designHeight` tall fits
// the height of its parent less `reservedHeight` (the bars above and below it).
#pragma once

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class FitBandHeight : public Behaviour {
 public:
  float designHeight = 1.0f;
  float reservedHeight = 0.0f;

  // The scale stays within 0.1..1; an object without a parent keeps its scale.
  void Fit() {
    GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    const float room = parent->Rect().Size().y - reservedHeight;
    const float scale = std::clamp(room / designHeight, 0.1f, 1.0f);
    gameObject()->Rect().localScale = {scale, scale, 1.0f};
  }

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace engine
