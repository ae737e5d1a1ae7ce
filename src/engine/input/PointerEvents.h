// Pointer events and the handler interfaces a behaviour implements to receive them.
//
// Routing (PointerInput): the press goes to the topmost shown element that accepts pointer
// input under the pointer, or to its nearest ancestor that handles the event; the same object
// then gets the drags, the release and the leave, and a click when the release is over it.
// Handlers run only while their behaviour is active (object shown, behaviour enabled).
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
  int pointerId = 0;              // -1 the mouse, 0.. one per finger
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
  glm::vec2 delta{0.0f};          // movement since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  GameObject* pressed = nullptr;  // the object that took the press (may be none)
  GameObject* hovered = nullptr;  // the element under the pointer now (may be none)
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
