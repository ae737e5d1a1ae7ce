#pragma once
// Modes and levels, completion progress and the state of the running level.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class LevelManager : public engine::Behaviour, public IManager {
 public:
  // Start-up step 4, after DataManager: the completion progress is built from the save record
  // once the level catalogue exists; until then there is nothing to build.
  void Initialize() override;
};
