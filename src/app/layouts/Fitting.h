#pragma once
// Fitting a layout made for the 1920 x 1080 reference screen to shorter canvases (wide phones
// match the canvas to the width, so the height shrinks below 1080 units): bars pinned to the
// top or bottom edge, and bands that scale down to the room left between them.
#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace app {

// Scales its object down (never up) so that a band `designHeight` tall fits the height of the
// parent less `reservedHeight`.
class FitBandHeight : public engine::Behaviour {
 public:
  float designHeight = 1.0f;
  float reservedHeight = 0.0f;

  void Fit() {
    engine::GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    const float room = parent->Rect().Size().y - reservedHeight;
    const float scale = std::clamp(room / designHeight, 0.1f, 1.0f);
    gameObject()->Rect().localScale = {scale, scale, 1.0f};
  }

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
};

// Scales its object down (never up) so that a layout `designWidth` wide (and, when set,
// `designHeight` tall) fits the object's own rectangle: a full screen's controls, laid out
// for screens at least 4:3 wide, still fit a safe area narrowed by a notch.
class FitInside : public engine::Behaviour {
 public:
  float designWidth = 1440.0f;
  float designHeight = 0.0f;  // 0: the height is left to the layout's own bands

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

// Pins an object placed around the centre of the 1920 x 1080 reference screen to the top or
// bottom edge instead, keeping its distance from that edge.
inline void HangFromTop(engine::GameObject* object) {
  engine::RectTransform& rect = object->Rect();
  rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
  rect.anchoredPosition.y -= 540.0f;
}
inline void StandOnBottom(engine::GameObject* object) {
  engine::RectTransform& rect = object->Rect();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
  rect.anchoredPosition.y += 540.0f;
}

}  // namespace app
