/*
 * Turns the safe area from pixels into fractions of the screen and makes them the rectangle's
 * anchors.
 */
#include "core/SafeArea.h"

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void SafeArea::Awake() {
  rectTransform = &gameObject()->Rect();
  const glm::ivec2 screen = engine::Screen::Size();
  // Both sizes are divisors below; without them the anchors stay as the layout set them.
  if (screen.x <= 0 || screen.y <= 0) return;
  safeArea = engine::DeviceServices::Current().GetSafeArea(screen.x, screen.y);
  const glm::vec2 size(static_cast<float>(screen.x), static_cast<float>(screen.y));
  minAnchor = glm::vec2(safeArea.x, safeArea.y) / size;
  maxAnchor = glm::vec2(safeArea.x + safeArea.width, safeArea.y + safeArea.height) / size;
  rectTransform->anchorMin = minAnchor;
  rectTransform->anchorMax = maxAnchor;
}
