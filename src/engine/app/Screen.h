// Screen: the one description of the screen the game lays itself out for (size in pixels).
//
// The application sets it when its screen opens, whenever the size changes, and gives the
// previous size back when it closes; the test harness is an application, so a headless test
// sees its own size. Where no application has set it (a test on a bare world, a tool), it is
// the interface's reference resolution, kDefaultSize.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Screen {
 public:
  static constexpr glm::ivec2 kDefaultSize{1920, 1080};

  static glm::ivec2 Size();
  // A size with a side below 1 (a screen that could not be opened) leaves it as it is.
  static void SetSize(glm::ivec2 size);
  // Back to kDefaultSize.
  static void Reset();
};

}  // namespace engine
