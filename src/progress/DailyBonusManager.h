#pragma once
// The daily bonus and the daily reward puzzle.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class DailyBonusManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;
};
