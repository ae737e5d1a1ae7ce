/*
 * Turns the device's safe area from screen pixels into fractions of the screen and sets them as
 * the rectangle's anchors, all within Awake.
 */
#include "core/SafeArea.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void SafeArea::Awake() {
  rectTransform = &gameObject()->Rect();
  engine::Application* app = engine::Application::Instance();
  if (!app) {
    engine::Log::Error("SafeArea: no screen to fit");
    return;
  }
  const glm::ivec2 screen = app->ScreenSize();
  // Keeps the divisions below from a zero size.
  if (screen.x <= 0 || screen.y <= 0) return;
  safeArea = engine::DeviceServices::Current().GetSafeArea(screen.x, screen.y);
  const glm::vec2 size(static_cast<float>(screen.x), static_cast<float>(screen.y));
  // For example, y 100 on a screen 2000 high gives 0.05.
  minAnchor = glm::vec2(safeArea.x, safeArea.y) / size;
  maxAnchor = glm::vec2(safeArea.x + safeArea.width, safeArea.y + safeArea.height) / size;
  rectTransform->anchorMin = minAnchor;
  rectTransform->anchorMax = maxAnchor;
}
