#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Alpha and input gate of a subtree.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;          // multiplies the alpha of everything below (0..1)
  bool interactable = true;    // false: buttons below do not react
  bool blocksRaycasts = true;  // false: the subtree is invisible to the pointer
  bool ignoreParentGroups = false;

  // Both input switches at once ("input on/off").
  void SetInputEnabled(bool on) { interactable = blocksRaycasts = on; }
};

}  // namespace engine
