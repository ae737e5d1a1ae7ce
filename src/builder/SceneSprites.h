#pragma once
// The scene builder's pictures: one background per index, and for each background its own
// sticker categories. Pictures load from the assets on first use (see LevelPicture).
#include <vector>

#include "core/LevelPicture.h"

// One drawer category: its icon and its stickers in display order.
struct CategorySprites {
  LevelPicture categoryIcon;
  std::vector<LevelPicture> categoryItems;
};

// The categories of one background.
struct SceneSprites {
  std::vector<CategorySprites> categorySprites;
};
