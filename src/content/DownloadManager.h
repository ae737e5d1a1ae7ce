#pragma once
// The on-device image store and the content server client.
#include <cstdint>

#include "core/IManager.h"
#include "engine/scene/Behaviour.h"

class DownloadManager : public engine::Behaviour, public IManager {
 public:
  // Nothing to prepare at start-up.
  void Initialize() override;

  std::int32_t texArrayLength = 0;  // pictures of the current mode that the content client knows of
};
