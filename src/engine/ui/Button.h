// Button: clicks when a press on it is released over it.
#pragma once

#include "engine/gfx/Color.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler,
               public IPointerEnterHandler {
 public:
  bool interactable = true;
  // Tinted while pressed and while not interactable (the graphic on the same object unless set).
  Graphic* targetGraphic = nullptr;
  bool tintTransition = true;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  UiEvent<> onClick;    // press released over the button
  UiEvent<> onPress;    // pointer down on the button (for tap effects)
  UiEvent<> onRelease;  // the press ended, over the button or not

  // Own flag and every canvas group above allow it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyTint();
  int pressCount_ = 0;
  bool pointerOver_ = false;
};

}  // namespace engine
