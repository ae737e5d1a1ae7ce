#pragma once
// The on-device image store and the content server client.
#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class DownloadManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;
};
