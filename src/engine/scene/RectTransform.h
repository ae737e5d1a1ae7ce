#pragma once
// Layout rectangle of an object. Plain data plus the resolution against the parent's rectangle,
// which is a pure function (Resolve) so it can be tested with a table of cases.
//
// Coordinates: screen pixels, origin bottom-left, y up. A root object resolves against an empty
// rectangle at the world origin, so its anchoredPosition is its world position. For interface
// canvases the canvas sets its root with SetAsCanvasRoot, after which world position == screen
// pixel position everywhere below it.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

struct Rect {
  glm::vec2 min{0.0f};  // bottom-left corner
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

// Result of resolving a layout rectangle in its parent's local space.
struct ResolvedRect {
  glm::vec2 localPosition{0.0f};  // the pivot, in the parent's local space
  Rect rect;                      // own rectangle in own local space (the pivot is the origin)
};

class RectTransform {
 public:
  // Anchors are fractions of the parent's rectangle; equal anchors pin a point, different
  // anchors stretch. sizeDelta is the size beyond the anchors' span; anchoredPosition is the
  // pivot's offset from the anchor reference point (the anchors' rectangle at the pivot).
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec3 localScale{1.0f, 1.0f, 1.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w, x, y, z)

  explicit RectTransform(GameObject* owner = nullptr) : owner(owner) {}

  static ResolvedRect Resolve(const RectTransform& layout, const Rect& parentRect);

  GameObject* gameObject() const { return owner; }

  // The parent's own rectangle (empty at the origin for a root).
  Rect ParentRect() const;
  // Own rectangle in own local space, e.g. {-pivot * size, size}.
  Rect LocalRect() const;
  glm::vec2 Size() const;
  // Sets sizeDelta so the resolved size becomes `size` with the current anchors.
  void SetSize(glm::vec2 size);
  // The pivot in the parent's local space.
  glm::vec2 LocalPosition() const;
  // Moves the pivot to `position` in the parent's local space (changes anchoredPosition).
  void SetLocalPosition(glm::vec2 position);

  // Parent local space <- own local space.
  glm::mat4 LocalMatrix() const;
  // World (screen) space <- own local space.
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(glm::vec3 position);
  void SetWorldPosition(glm::vec2 position) { SetWorldPosition(glm::vec3(position, 0.0f)); }
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> WorldCorners() const;

  // The point of this rectangle's plane under a screen point, in local space (pivot = origin).
  // False when the plane is seen edge-on.
  bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
  glm::vec2 LocalPointToScreenPoint(glm::vec2 localPoint) const;
  // True when the screen point falls inside this rectangle.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  // The canvas hook: makes this object (a scene root, or a child of an untransformed root)
  // cover the screen of `screenSize` pixels with a uniform `scale`: its size becomes
  // screenSize / scale, so its children lay out in reference units while world positions stay
  // screen pixels.
  void SetAsCanvasRoot(glm::vec2 screenSize, float scale);

 private:
  GameObject* owner;
};

}  // namespace engine
