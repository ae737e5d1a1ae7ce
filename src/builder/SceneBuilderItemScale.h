#pragma once
// The scale handle of a sticker, at its frame's bottom-right corner. Every drag step grows or
// shrinks the picture and the frame by 3.5 layout units per side, whatever the length of the
// movement: right or down grows, left or up shrinks (a step with equal deltas grows). Each
// rectangle is kept within its own limits per axis.
#include <glm/vec2.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

class SceneBuilderItemScale : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler {
 public:
  static constexpr float kSizeStep = 3.5f;

  engine::RectTransform* _displayImageRect = nullptr;      // the picture
  engine::RectTransform* _sceneBuilderItemRect = nullptr;  // the sticker's frame
  glm::vec2 _displayRectMinSizeDelta{100.0f, 100.0f};
  glm::vec2 _displayRectMaxSizeDelta{300.0f, 300.0f};
  glm::vec2 _sceneBuilderItemMinSizeDelta{100.0f, 100.0f};
  glm::vec2 _sceneBuilderItemMaxSizeDelta{300.0f, 300.0f};
  float sizeIncrement = 0.0f;  // the step of the last resize, −3.5 or +3.5

  // Takes the press, so it stays with the handle and does not reach the sticker.
  void OnPointerDown(const engine::PointerEvent&) override {}
  void OnDrag(const engine::PointerEvent& event) override;
};
