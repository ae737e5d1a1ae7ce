#pragma once
// The scene builder: chosen background, saved scenes, the scene chooser.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class SceneBuilderManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;
};
