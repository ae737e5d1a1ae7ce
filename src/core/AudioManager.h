#pragma once
// Music, sound effects and the button click on their audio channels.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class AudioManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;
};
