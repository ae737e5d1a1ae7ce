/*
 * Pointer events feed a press count and a hover flag, and ApplyTint turns these and the
 * interactable state into the target graphic's stateTint. Update repeats the tint, so a change in
 * a canvas group above shows without a pointer event. Disabling forgets held presses, so their
 * later release fires nothing.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDraw.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  ApplyTint();
}

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
  pressCount_ = 0;
  pointerOver_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  if (!targetGraphic || !tintTransition) return;
  if (!IsInteractable())
    targetGraphic->stateTint = disabledTint;
  else if (IsPressed() && pointerOver_)
    targetGraphic->stateTint = pressedTint;
  else
    targetGraphic->stateTint = Color::White();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  ++pressCount_;
  pointerOver_ = true;
  ApplyTint();
  onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
  // A press refused in OnPointerDown was not counted, so its release is ignored too.
  if (pressCount_ == 0) return;
  --pressCount_;
  ApplyTint();
  onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEvent&) {
  pointerOver_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
  pointerOver_ = false;
  ApplyTint();
}

}  // namespace engine
