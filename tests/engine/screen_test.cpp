#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/app/Screen.h"

using namespace engine;

// One description of the screen: the reference size until an application opens, the
// application's own size (and its changes) while it runs, the size before it once it closes.
TEST(ScreenTest, FollowsTheApplicationAndFallsBackToTheReferenceSize) {
  Screen::Reset();
  EXPECT_EQ(Screen::Size(), glm::ivec2(1920, 1080));
  {
    Harness outer(1024, 768);
    ASSERT_TRUE(outer.IsReady());
    EXPECT_EQ(Screen::Size(), glm::ivec2(1024, 768));
    outer.app().SetScreenSize(2520, 1080);
    EXPECT_EQ(Screen::Size(), glm::ivec2(2520, 1080));
    {
      Harness inner(800, 600);
      ASSERT_TRUE(inner.IsReady());
      EXPECT_EQ(Screen::Size(), glm::ivec2(800, 600));
    }
    EXPECT_EQ(Screen::Size(), glm::ivec2(2520, 1080));
  }
  EXPECT_EQ(Screen::Size(), glm::ivec2(1920, 1080));
}

TEST(ScreenTest, ASizeWithoutPixelsIsRefused) {
  Screen::Reset();
  Screen::SetSize({1440, 1080});
  for (glm::ivec2 empty : {glm::ivec2(0, 0), glm::ivec2(1440, 0), glm::ivec2(-5, 900)}) {
    Screen::SetSize(empty);
    EXPECT_EQ(Screen::Size(), glm::ivec2(1440, 1080)) << empty.x << "x" << empty.y;
  }
  Screen::Reset();
}
