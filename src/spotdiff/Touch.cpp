/*
 * Scales a press from the picture's layout rectangle to texture pixels, whatever size it is shown
 * at, and hands the point to the detector, which reports the find or miss itself. Presses after
 * the level is finished are dropped.
 */
#include "spotdiff/Touch.h"

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "spotdiff/DifferenceImages.h"

void Touch::OnPointerDown(const engine::PointerEvent& event) {
  if (!rawImage || !rawImage->texture || !_differenceImages || _differenceImages->levelFinished) return;
  const engine::RectTransform& rect = rawImage->rectTransform();
  glm::vec2 local;
  if (!rect.ScreenPointToLocalPoint(event.position, local)) return;
  // From the rectangle's bottom-left corner (-size / 2 for the centred pivot).
  const engine::Rect box = rect.LocalRect();
  if (box.size.x <= 0.0f || box.size.y <= 0.0f) return;
  // In a rectangle 300 wide starting at -150, local x = -75 on a 600-pixel texture gives 75 / 300
  // · 600 = 150.
  const int x = static_cast<int>(std::floor((local.x - box.min.x) / box.size.x * rawImage->texture->Width()));
  const int y = static_cast<int>(std::floor((local.y - box.min.y) / box.size.y * rawImage->texture->Height()));
  if (::Differentiator* detector = _differenceImages->Differentiator()) detector->SearchNearestMisMatch(x, y);
}
