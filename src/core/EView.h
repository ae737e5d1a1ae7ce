#pragma once
// The screens, by number (fixed values), and their two kinds.
#include <cstdint>

enum EView : std::int32_t {
  GAME = 0,
  LANGUAGE = 1,
  LEVEL = 2,
  MODE = 3,
  SETTINGS = 4,
  SPLASH = 5,
  NEXT_PUZZLE = 6,
  GALLERY_CAMERA = 7,
  DAILY_REWARD = 8,
  GAME_END = 9,
  UNLOCK = 10,
  WELCOME = 12,
  QUIT = 13,
  RATE = 14,
  PERMISSION = 15,
  SCENE_CHOOSER = 16,
  LANDING = 17,
  UNLOCK_SCENE = 18,
  DELETE = 19,
  PARENTS_CORNER = 20,
};

enum EViewType : std::int32_t {
  POPUP = 0,  // shown at once over the current screen, which stays visible without input
  FULL = 1,   // slides in, then hides every other screen
};
