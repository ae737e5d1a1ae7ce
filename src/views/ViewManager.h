#pragma once
// The registry of screens and pop-ups and the history of what was shown.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class ViewManager : public engine::Behaviour, public IManager {
 public:
  // Start-up step 1, before the save is read. The screens and their registry come with the
  // screens themselves; until then there is nothing to hide or to load.
  void Initialize() override;
};
