#pragma once
// The scene builder's choices between screens: which background (or which saved scene) the
// editor opens on, and whether the builder's level grid should open the scene chooser by
// itself. Everything here lives in memory only and starts at 0 / false.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IManager.h"
#include "core/LevelPicture.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Sprite;
}

class SceneBuilderManager : public engine::Behaviour, public IManager {
 public:
  static constexpr int kBackgroundSlots = 20;  // one lock flag per background in the save

  // [SECTION] Scene data (set before the hub is shown)
  std::vector<LevelPicture> _bgSprites;  // background pictures by background index

  // [SECTION] Choices
  std::int32_t SavedBGIndex = 0;       // chosen saved scene among the loaded saved scenes
  bool IsSavedBackGroundGame = false;  // true: the editor opens on a saved scene
  bool IsDifferenceGame = false;       // with it: a copy of that scene to make differences in
  std::int32_t BackgroundIndex = 0;    // chosen background; also picks the sticker set
  bool ShowSceneChooser = false;       // the builder's grid opens the chooser once by itself

  // Nothing to prepare at start-up.
  void Initialize() override;

  // The picture of background BackgroundIndex; null (with a log line) when there is none.
  std::shared_ptr<engine::Sprite> GetCurrentSceneBackGround() const;
  // Number of backgrounds the builder offers (at most kBackgroundSlots are lockable).
  int BackgroundCount() const { return static_cast<int>(_bgSprites.size()); }
};
