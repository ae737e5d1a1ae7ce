#pragma once
// The picture value types every subsystem shares: one level's picture and a mode's pictures.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EMode.h"

namespace engine {
class Sprite;
}

// One picture that ships with the app as a level. Loaded from the assets on first use; the
// sprite covers the whole picture with pivot (0, 0), like every level sprite. Nothing keeps it
// loaded but its users, so the memory clean can free it between plays.
struct LevelPicture {
  LevelPicture() = default;
  explicit LevelPicture(std::string asset) : asset(std::move(asset)) {}
  explicit LevelPicture(std::shared_ptr<engine::Sprite> sprite) : sprite(std::move(sprite)) {}

  std::string asset;                       // path below the assets folder, e.g. "pictures/..."
  std::shared_ptr<engine::Sprite> sprite;  // a picture given ready-made (kept as long as this)

  // Null (with an error line) when the picture cannot be read.
  std::shared_ptr<engine::Sprite> GetSprite() const;

 private:
  mutable std::weak_ptr<engine::Sprite> loaded;
};

struct ModeContainer {
  EMode mode = FANTASY;
  std::vector<LevelPicture> LevelImages;  // the mode's built-in pictures, level order
};
