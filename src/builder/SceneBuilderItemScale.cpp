/*
 * Resizes picture and frame together by one fixed step per drag event, using only the movement's
 * direction.
 */
#include "builder/SceneBuilderItemScale.h"

#include "engine/scene/RectTransform.h"

namespace {

// Each axis stops by itself: 298 grows to 301.5 and is cut to 300, while the other axis may still
// change.
glm::vec2 Grown(glm::vec2 size, float step, glm::vec2 low, glm::vec2 high) {
  size += glm::vec2(step);
  for (int axis = 0; axis < 2; ++axis) {
    if (size[axis] < low[axis])
      size[axis] = low[axis];
    else if (size[axis] > high[axis])
      size[axis] = high[axis];
  }
  return size;
}

}  // namespace

void SceneBuilderItemScale::OnDrag(const engine::PointerEvent& event) {
  // Screen y grows upwards, so moving down has a negative delta.y and counts as growth.
  sizeIncrement = (event.delta.x - event.delta.y) < 0.0f ? -kSizeStep : kSizeStep;
  if (_displayImageRect)
    _displayImageRect->sizeDelta =
        Grown(_displayImageRect->sizeDelta, sizeIncrement, _displayRectMinSizeDelta, _displayRectMaxSizeDelta);
  if (_sceneBuilderItemRect)
    _sceneBuilderItemRect->sizeDelta = Grown(_sceneBuilderItemRect->sizeDelta, sizeIncrement,
                                             _sceneBuilderItemMinSizeDelta, _sceneBuilderItemMaxSizeDelta);
}
