/*
 * Turns anchors, pivot and offsets into rectangles and matrices. Positions and sizes come from
 * Resolve, fed with the parent's rectangle, which is itself resolved up the parent chain on each
 * call. Nothing is cached, so a changed field shows in the next query. The setters work backwards
 * from resolved values, and the screen point tests invert the matrix product up to the root.
 */
#include "engine/scene/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

// On one axis, a parent spanning 0 to 200 with anchors 0.25 and 0.75, sizeDelta 10, pivot 0.5 and
// no offset gives anchors at 50 and 150, size 110, localPosition 100 and rect.min -55.
ResolvedRect RectTransform::Resolve(const RectTransform& layout, const Rect& parentRect) {
  const glm::vec2 anchorLow = parentRect.min + layout.anchorMin * parentRect.size;
  const glm::vec2 anchorHigh = parentRect.min + layout.anchorMax * parentRect.size;
  const glm::vec2 size = (anchorHigh - anchorLow) + layout.sizeDelta;
  ResolvedRect result;
  result.localPosition = anchorLow + (anchorHigh - anchorLow) * layout.pivot + layout.anchoredPosition;
  result.rect.min = -layout.pivot * size;
  result.rect.size = size;
  return result;
}

Rect RectTransform::ParentRect() const {
  if (owner && owner->Parent()) return owner->Parent()->Rect().LocalRect();
  return Rect{};
}

Rect RectTransform::LocalRect() const { return Resolve(*this, ParentRect()).rect; }

glm::vec2 RectTransform::Size() const { return LocalRect().size; }

// The inverse of the size in Resolve. Stretched anchors can need a negative sizeDelta: size 150 in
// a parent of 200 with anchors 0 and 1 stores -50.
void RectTransform::SetSize(glm::vec2 size) { sizeDelta = size - (anchorMax - anchorMin) * ParentRect().size; }

glm::vec2 RectTransform::LocalPosition() const { return Resolve(*this, ParentRect()).localPosition; }

// anchoredPosition is a plain summand of the resolved position, so adding the difference lands
// exactly there and leaves anchors and pivot alone.
void RectTransform::SetLocalPosition(glm::vec2 position) { anchoredPosition += position - LocalPosition(); }

glm::mat4 RectTransform::LocalMatrix() const {
  const glm::vec2 position = LocalPosition();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(position, 0.0f));
  // Points are scaled first, then rotated about the pivot, then moved.
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 RectTransform::WorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const GameObject* p = owner ? owner->Parent() : nullptr; p; p = p->Parent()) {
    m = p->Rect().LocalMatrix() * m;
  }
  return m;
}

glm::vec3 RectTransform::WorldPosition() const { return glm::vec3(WorldMatrix() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }

void RectTransform::SetWorldPosition(glm::vec3 position) {
  glm::mat4 parentWorld(1.0f);
  if (owner && owner->Parent()) parentWorld = owner->Parent()->Rect().WorldMatrix();
  const glm::vec4 local = glm::inverse(parentWorld) * glm::vec4(position, 1.0f);
  SetLocalPosition(glm::vec2(local));
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  const glm::mat4 m = WorldMatrix();
  const Rect r = LocalRect();
  const glm::vec2 lo = r.min, hi = r.Max();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
  // Cast a ray along +z through the screen point and meet the rectangle's plane (local z = 0).
  const glm::mat4 inverse = glm::inverse(WorldMatrix());
  const glm::vec4 origin = inverse * glm::vec4(screenPoint, 0.0f, 1.0f);
  const glm::vec4 direction = inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
  // A zero scale has no inverse and yields non-finite values, which are rejected here too.
  if (std::abs(direction.z) < 1e-6f || !std::isfinite(direction.z)) return false;
  const float t = -origin.z / direction.z;
  localPoint = glm::vec2(origin) + t * glm::vec2(direction);
  return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

glm::vec2 RectTransform::LocalPointToScreenPoint(glm::vec2 localPoint) const {
  return glm::vec2(WorldMatrix() * glm::vec4(localPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && LocalRect().Contains(local);
}

void RectTransform::SetAsCanvasRoot(glm::vec2 screenSize, float scale) {
  // Written as a negation so that NaN also falls back to 1.
  if (!(scale > 0.0f)) scale = 1.0f;
  anchorMin = anchorMax = glm::vec2(0.0f);
  pivot = glm::vec2(0.5f);
  const Rect parent = ParentRect();
  anchoredPosition = screenSize * 0.5f - parent.min;
  // With scale 2, a width of 1920 pixels becomes 960 units, which localScale stretches back to
  // 1920.
  sizeDelta = screenSize / scale;
  localScale = glm::vec3(scale, scale, 1.0f);
  localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace engine
