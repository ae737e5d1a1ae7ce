#pragma once
// The rotate handle of a sticker, at its frame's bottom-left corner. Dragging it about the
// sticker's centre turns the picture (not the frame) by the finger's angle from the rest
// direction, straight down-left of the centre, on top of the turn it had when the handle was
// pressed; so pressing the handle again where it rests never makes the picture jump. A mirrored
// picture turns the opposite way in its own space, which is the same way on screen.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}
class SceneBuilderItem;

class SceneBuilderItemRotate : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IDragHandler {
 public:
  // Degrees added to the finger's angle so that straight down-left of the centre means no turn.
  static constexpr float kRestAngleOffset = 135.0f;

  SceneBuilderItem* sceneBuilderItem = nullptr;
  engine::RectTransform* _displayImageRect = nullptr;  // the picture, which is what turns

  glm::vec2 direction{0.0f};  // finger minus sticker position at the last drag step
  float currRotZ = 0.0f;      // degrees; never reset
  float prevRotZ = 0.0f;
  float totalRotation = 0.0f;                         // equals currRotZ after every drag step
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the picture's turn at the last press

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
};
