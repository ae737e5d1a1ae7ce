// FitInside: scales its object down (never up) so that a layout `designWidth` wide (and, when
// set, `designHeight` tall) fits the object's own rectangle, e.g. a screen's controls inside a
// safe area narrowed by a notch.
#pragma once

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class FitInside : public Behaviour {
 public:
  float designWidth = 1.0f;
  float designHeight = 0.0f;  // 0: only the width is fitted

  // The scale stays within 0.1..1.
  void Fit() {
    const glm::vec2 room = gameObject()->Rect().Size();
    float scale = room.x / designWidth;
    if (designHeight > 0.0f) scale = std::min(scale, room.y / designHeight);
    scale = std::clamp(scale, 0.1f, 1.0f);
    gameObject()->Rect().localScale = {scale, scale, 1.0f};
  }

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace engine
