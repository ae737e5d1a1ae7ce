#pragma once
// One element of a CustomAnimator's entry animation (all fields set in the editor).
#include <glm/vec2.hpp>

#include "core/CustomAnimator.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

struct TweenComponent {
  CustomAnimator::AnimationType animationType = CustomAnimator::AnimationType::Position;
  CustomAnimator::AnimationLocation showingLocaion = CustomAnimator::AnimationLocation::Left;  // slides only
  engine::RectTransform* rectTransform = nullptr;                                              // the element
  engine::Ease easeType = engine::Ease::OutQuad;                                               // of both its tweens
  float animationTime = 0.5f;                                                                  // seconds, each tween
  float delayTime = 0.0f;           // seconds before each tween starts
  glm::vec2 fromScale{0.0f, 0.0f};  // grows from this (x, y) scale
};
