#pragma once
// The analytics manager. The game reports two things: the name of each chosen mode and the
// start of each jigsaw scene. They go to the local log and nowhere else: nothing about the
// child leaves the device.
#include <string_view>

#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class AnalyticsManager : public engine::Behaviour, public IManager {
 public:
  // Start-up step 10: opens the local event log.
  void Initialize() override;

  // Writes "Analytics: <name>" to the log. Events before Initialize are written too.
  void LogEvent(std::string_view name);

  bool IsStarted() const { return started; }

 private:
  bool started = false;
};
