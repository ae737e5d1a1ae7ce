// PointerInput: turns pointer presses, moves and releases into handler calls.
//
// Rules:
// - The element hit is the topmost shown Graphic with raycastTarget under the point: canvases
//   from the highest sorting order down, within a canvas the last drawn first. A CanvasGroup
//   with blocksRaycasts off hides its subtree.
// - Each event goes to the hit object or its nearest ancestor with a handler for it.
// - Press: OnPointerDown there; that object (or, with no down handler, the click handler) is
//   the pressed object. Its drag handler gets OnBeginDrag once the pointer has moved
//   dragThreshold pixels, then OnDrag on every move (with the delta) and OnEndDrag at release.
// - Release: OnPointerUp to the pressed object, then OnPointerClick when the click handler
//   under the pointer is that same object.
// - Enter/Exit follow the element under the pointer; a finger's release leaves.
// Each pointer id is routed on its own, so two fingers can drag two things at once.
#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvents.h"

namespace engine {

class World;
class Graphic;

class PointerInput {
 public:
  static constexpr int MousePointerId = -1;

  explicit PointerInput(World* world) : world_(world) {}

  // Screen pixels, origin bottom-left, y up. Set before routing (the application does).
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  // Ends every press without clicks (the app lost focus): up, end-drag and exit only.
  void CancelAll();

  bool IsPressed(int pointerId) const;
  std::size_t PressedCount() const;

  // The topmost element under a screen point, or null.
  GameObject* Raycast(glm::vec2 position) const;

  float dragThreshold = 10.0f;  // pixels a pressed pointer moves before a drag begins

 private:
  struct Pointer {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool pressed = false;
    bool dragging = false;
    GameObject* pressTarget = nullptr;
    GameObject* dragTarget = nullptr;
    GameObject* hovered = nullptr;
  };

  PointerEvent MakeEvent(int id, const Pointer& p, glm::vec2 delta) const;
  void UpdateHover(int id, Pointer& p, GameObject* hit);
  // Clears targets that are no longer in a shown canvas of this world (hidden or destroyed).
  void DropLostTargets(Pointer& p) const;

  World* world_;
  glm::vec2 screenSize_{0.0f};
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
