#pragma once
// The modes: picture packs and kinds of play. The number indexes the completion progress, the
// mode containers, the mode buttons and the image store's folder table, so the values are fixed.
#include <cstdint>

enum EMode : std::int32_t {
  FANTASY = 0,
  UNDERWATER = 1,
  KIDS = 2,
  ANIMALS = 3,
  WINTER = 4,
  COLORING = 5,
  HALLOWEEN = 6,
  VEHICLES = 7,
  SPACE = 8,
  CUTE = 9,
  LOVE = 10,
  PICTURE = 11,
  WORLD = 12,
  DINOLAND = 13,
  PHOTOS = 14,       // the player's photos
  DAILYREWARD = 15,  // daily reward pictures
  DIFFERENCE = 16,   // spot the difference
  MEMORY = 17,
  BUILDER = 18,  // scenes made in the scene builder
  TREASURE = 19,
  MORE = 20,  // choosing it opens nothing
};

inline constexpr int kModeCount = 21;
