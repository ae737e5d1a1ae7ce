/*
 * Plays a panel's entry animation by moving each listed element to a start state and tweening it
 * back to where it stood. OnEnable reads the resting position and scale from the element itself,
 * so nothing is stored between showings. That works only because OnDisable completes the tweens,
 * leaving each element at rest for the next OnEnable.
 */
#include "core/CustomAnimator.h"

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"

namespace {

float ScreenHeight() { return static_cast<float>(engine::Screen::Size().y); }

}  // namespace

CustomAnimator::CustomAnimator() = default;
CustomAnimator::~CustomAnimator() = default;

glm::vec2 CustomAnimator::GetPosition(AnimationLocation location) { return GetPosition(location, ScreenHeight()); }

glm::vec2 CustomAnimator::GetPosition(AnimationLocation location, float screenHeight) {
  switch (location) {
    case AnimationLocation::Left: return {-1500.0f, 0.0f};
    case AnimationLocation::Right: return {1500.0f, 0.0f};
    case AnimationLocation::Top: return {0.0f, 500.0f};
    // On a screen 1080 pixels high this gives y = -1180.
    case AnimationLocation::Bottom: return {0.0f, -screenHeight - 100.0f};
    case AnimationLocation::TopLeft: return {-1000.0f, 1000.0f};
    case AnimationLocation::TopRight: return {1000.0f, 1000.0f};
    case AnimationLocation::BottomLeft: return {-1000.0f, -1000.0f};
    case AnimationLocation::BottomRight: return {1000.0f, -1000.0f};
  }
  return {0.0f, 0.0f};
}

void CustomAnimator::OnEnable() {
  for (const TweenComponent& entry : allComponent) {
    engine::RectTransform* rect = entry.rectTransform;
    engine::GameObject* element = rect ? rect->gameObject() : nullptr;
    if (!element) {
      engine::Log::Error("CustomAnimator: an entry has no element");
      continue;
    }
    const bool slides =
        entry.animationType == AnimationType::Position || entry.animationType == AnimationType::PositionAndScale;
    const bool grows =
        entry.animationType == AnimationType::Scale || entry.animationType == AnimationType::PositionAndScale;
    if (slides) {
      // The resting place must be read before the offset is added, as it is the tween's target. An
      // element resting at (200, 50) and coming from Left starts at (-1300, 50).
      const glm::vec2 resting = rect->anchoredPosition;
      rect->anchoredPosition = resting + GetPosition(entry.showingLocaion);
      engine::Tweens::AnchorPos(element, resting, entry.animationTime)
          ->SetEase(entry.easeType)
          .SetDelay(entry.delayTime);
    }
    if (grows) {
      const glm::vec3 resting = rect->localScale;
      // Only x and y start from fromScale; z keeps its resting value throughout.
      rect->localScale = glm::vec3(entry.fromScale, resting.z);
      engine::Tweens::Scale(element, resting, entry.animationTime)->SetEase(entry.easeType).SetDelay(entry.delayTime);
    }
  }
}

void CustomAnimator::OnDisable() {
  for (const TweenComponent& entry : allComponent) {
    // Entries without an element are passed over silently, since OnEnable has already logged them.
    if (entry.rectTransform && entry.rectTransform->gameObject())
      engine::Tweens::Complete(entry.rectTransform->gameObject());
  }
}
