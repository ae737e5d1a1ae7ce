#pragma once
// Fits its layout rectangle's anchors to the screen's safe area (the part no notch or curved
// corner covers), once, when it is created; its offsets stay as they were set. A later change
// of the safe area (a rotation) is not followed.
#include <glm/vec2.hpp>

#include "engine/device/DeviceServices.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

class SafeArea : public engine::Behaviour {
 protected:
  void Awake() override;

 private:
  engine::RectTransform* rectTransform = nullptr;
  engine::SafeArea safeArea;  // screen pixels
  glm::vec2 minAnchor{0.0f, 0.0f};
  glm::vec2 maxAnchor{1.0f, 1.0f};
};
