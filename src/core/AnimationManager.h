#pragma once
// The shared UI motion helpers (tap effect, slides, breathing buttons).
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class AnimationManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;
};
