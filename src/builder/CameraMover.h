#pragma once
// Drags the camera's frame inside its area. The frame is a child of the area, anchored and
// pivoted at the area's centre, so its anchored position is its centre's offset from the area's
// centre; every drag step clamps that offset so the frame stays wholly inside the area. A frame
// as large as the area cannot move.
#include <glm/vec2.hpp>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

class CameraMover : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  // [SECTION] Scene data (set by the layout)
  engine::RectTransform* _frame = nullptr;  // the frame that moves (null = this object's)
  engine::RectTransform* _area = nullptr;   // the area it moves in (null = the parent's)

  // [SECTION] State
  glm::vec2 imageSize{0.0f};  // the frame's size, read when it wakes
  glm::vec2 offset{0.0f};     // frame position − pointer at the press, area space
  bool isDragging = false;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  // The anchored position `target` kept inside an area of `areaSize` for a frame of `frameSize`.
  static glm::vec2 ClampInside(glm::vec2 target, glm::vec2 frameSize, glm::vec2 areaSize);

 protected:
  void Awake() override;
};
