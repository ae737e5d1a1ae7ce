/*
 * Turns the picture from the finger's angle around the sticker's centre, starting from the
 * rotation stored at the press.
 */
#include "builder/SceneBuilderItemRotate.h"

#include <cmath>

#include "builder/SceneBuilderItem.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

void SceneBuilderItemRotate::OnPointerDown(const engine::PointerEvent&) {
  if (_displayImageRect) initialRotation = _displayImageRect->localRotation;
}

void SceneBuilderItemRotate::OnDrag(const engine::PointerEvent& event) {
  if (!sceneBuilderItem || !_displayImageRect) return;
  const glm::vec3 centre = sceneBuilderItem->rectTransform().WorldPosition();
  direction = event.position - glm::vec2(centre);
  // Down-left is -135 degrees, which the offset makes 0; straight down is -90 and gives 45. Where
  // atan2 wraps, the value jumps by 360 degrees, which is the same turn.
  currRotZ = std::atan2(direction.y, direction.x) * kDegreesPerRadian + kRestAngleOffset;
  totalRotation += currRotZ - prevRotZ;
  const float turn = sceneBuilderItem->IsFliped ? -totalRotation : totalRotation;
  _displayImageRect->localRotation = initialRotation * glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f));
  prevRotZ = currRotZ;
}
