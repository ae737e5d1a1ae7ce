/*
 * A press records the gap between frame and pointer, each drag step adds that gap to the pointer's
 * new place and clamps the result, and the release ends the drag. All positions are in the area's
 * local space, so a pointer that cannot be converted into it leaves the frame where it is.
 */
#include "builder/CameraMover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace {

// Below the lower bound gives the lower bound, else above the upper bound the upper bound.
float ClampAxis(float value, float lower, float upper) {
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}

}  // namespace

void CameraMover::Awake() {
  if (!_frame) _frame = &gameObject()->Rect();
  if (!_area && gameObject()->Parent()) _area = &gameObject()->Parent()->Rect();
  imageSize = _frame->Size();
}

// The limits are half the size difference either way: a frame 400 wide in an area 1000 wide may go
// from -300 to 300.
glm::vec2 CameraMover::ClampInside(glm::vec2 target, glm::vec2 frameSize, glm::vec2 areaSize) {
  const glm::vec2 lower = frameSize / 2.0f - areaSize / 2.0f;
  const glm::vec2 upper = areaSize / 2.0f - frameSize / 2.0f;
  return {ClampAxis(target.x, lower.x, upper.x), ClampAxis(target.y, lower.y, upper.y)};
}

void CameraMover::OnPointerDown(const engine::PointerEvent& event) {
  if (!_area || !_frame) return;
  glm::vec2 local;
  if (!_area->ScreenPointToLocalPoint(event.position, local)) return;
  isDragging = true;
  offset = _frame->anchoredPosition - local;
}

void CameraMover::OnDrag(const engine::PointerEvent& event) {
  if (!isDragging || !_area || !_frame) return;
  glm::vec2 local;
  if (!_area->ScreenPointToLocalPoint(event.position, local)) return;
  // Only the result is clamped, not `offset`, so a pointer that overshoots an edge must come back
  // by the same distance before the frame moves again.
  _frame->anchoredPosition = ClampInside(local + offset, imageSize, _area->Size());
}

void CameraMover::OnPointerUp(const engine::PointerEvent&) { isDragging = false; }
