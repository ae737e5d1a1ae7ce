// AspectFit: keeps its rectangle as large as fits its parent at a fixed aspect (width ÷
// height), centred on the parent.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class AspectFit : public Behaviour {
 public:
  explicit AspectFit(float fixedAspect = 1.0f) : aspect(fixedAspect) {}

  float aspect;

  // A parent with no area leaves the rectangle as it is.
  void Fit() {
    GameObject* parent = gameObject()->Parent();
    if (!parent) return;
    const glm::vec2 room = parent->Rect().Size();
    if (room.x <= 0.0f || room.y <= 0.0f) return;
    const glm::vec2 size =
        room.x / room.y > aspect ? glm::vec2(room.y * aspect, room.y) : glm::vec2(room.x, room.x / aspect);
    RectTransform& rect = gameObject()->Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = size;
  }

 protected:
  void Awake() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace engine
