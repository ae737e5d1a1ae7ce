#pragma once
// Fitting a layout made for the 1920 x 1080 reference screen to shorter canvases (wide phones
// match the canvas to the width, so the height shrinks below 1080 units): bars pinned to the
// top or bottom edge (the bands between them scale down with engine::FitBandHeight).
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace app {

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
