// The level grid as laid out in the interface scene, at 16:9, 4:3 and 21:9: the pack's pictures on
// the first page, every shown button large enough for a small finger and on screen, and a
// real tap on a thumbnail starting its puzzle; the difficulty row centred for every age group
// from 4:3 to 21:9. With PB_SCREENSHOT_DIR set, the grids are saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/gfx/Sprite.h"
#include "progress/EMode.h"
#include "progress/LevelManager.h"
#include "views/DifficultyButton.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/ViewManager.h"
#include "ui_walk.h"

namespace {

using testui::ForEachShown;

// Each screen size starts from a deleted save with its own device and interface, so nothing
// carries over from the size before. The grid is opened through the ViewManager, measured, and
// then tapped like a player would.
TEST(LevelLayoutTest, FirstPageFitsTheScreenAndATapStartsThePicture) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::DeviceServices::SetCurrent(&device);
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      engine::Log::SetEchoToStderr(false);
      // Declared after the harness whose world it uses, so it is destroyed first.
      app::Interface ui(harness.world(), app::Settings::Load(), {size.width, size.height});
      harness.Frames(2);
      GameManager::level->CurrentMode = FANTASY;
      GameManager::level->completionProgress.modesCompletion[FANTASY].levelCompleted[0] = true;
      GameManager::view->LoadView(LEVEL);
      // A full screen becomes CurrentFullView only when its slide ends, so enough frames must pass
      // before the cast below can find the grid.
      harness.Frames(12);
      engine::Log::SetEchoToStderr(true);
      auto* grid = dynamic_cast<LevelView*>(GameManager::view->CurrentFullView);
      ASSERT_NE(grid, nullptr);
      const int builtIn = static_cast<int>(GameManager::level->CurrentModeContainer().LevelImages.size());
      ASSERT_GT(builtIn, 0);
      // The first page holds 15 thumbnails, so a larger pack is checked only up to there; a pack
      // of 4 checks buttons 0 to 3.
      for (int k = 0; k < std::min(builtIn, 15); ++k)
        EXPECT_TRUE(grid->_levelButtons[k]->gameObject()->ActiveSelf()) << k;

      // Corners are in screen pixels, while the size limit is in units of the 1920 by 1080 layout.
      // Dividing by the scale makes one limit fit every screen: at a scale of 0.5, a side of 45
      // pixels counts as 90.
      const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                      GameManager::ScreenBlend(size.width, size.height));
      ForEachShown(grid->gameObject(), [&](engine::GameObject* object) {
        // Returning leaves only this object out; the walk goes on.
        if (!object->GetComponent<engine::Button>()) return;
        const auto* level = object->GetComponent<LevelUI>();
        if (level && level->index >= 15) return;  // later pages lie beside the screen
        // Corners 0 and 2 are the lower and upper ends of the rectangle, so their differences are
        // its width and height. The smaller one decides: 200 by 80 units is too small.
        auto c = object->Rect().WorldCorners();
        EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << object->Name();
        // The edges are compared in pixels with the real screen, so the scale plays no part here.
        EXPECT_GE(c[0].x, 0.0f) << object->Name();
        EXPECT_GE(c[0].y, 0.0f) << object->Name();
        EXPECT_LE(c[2].x, size.width) << object->Name();
        EXPECT_LE(c[2].y, size.height) << object->Name();
      });
      if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
        EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/level_grid_" + size.name + ".png"));
      }

      auto c = grid->_levelButtons[0]->gameObject()->Rect().WorldCorners();
      // The tap goes to the middle of the thumbnail and through the normal input path, so a button
      // covered by something else would fail here.
      harness.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
      EXPECT_EQ(GameManager::level->CurrentLevel, 0);
      ASSERT_TRUE(GameManager::level->CurrentSprite);
      // Comparing textures shows that the puzzle uses the very picture on the tapped thumbnail.
      EXPECT_EQ(GameManager::level->CurrentSprite->texture(), grid->_levelButtons[0]->_icon->texture);
    }
    // The device lives only for this round, so the pointer is cleared before it goes, but after
    // the inner block has destroyed the interface that may use it.
    engine::DeviceServices::SetCurrent(nullptr);
  }
}

TEST(LevelLayoutTest, DifficultyRowIsCentredForEveryAgeGroup) {
  // Expected number of visible difficulty buttons: five for age group 0, eight for groups 1 and 2.
  const struct {
    int ageGroup;
    std::size_t shown;
  } groups[] = {{0, 5}, {1, 8}, {2, 8}};
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::DeviceServices::SetCurrent(&device);
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      engine::Log::SetEchoToStderr(false);
      app::Interface ui(harness.world(), app::Settings::Load(), {size.width, size.height});
      harness.Frames(2);
      GameManager::level->CurrentMode = FANTASY;
      for (const auto& group : groups) {
        SCOPED_TRACE(group.ageGroup);
        // The age group is chosen in the settings over the menu; the grid opens from there.
        GameManager::data->gameData.age_group = group.ageGroup;
        GameManager::view->LoadView(MODE);
        harness.Frames(12);
        GameManager::view->LoadView(LEVEL);
        harness.Frames(12);
        auto* grid = dynamic_cast<LevelView*>(GameManager::view->CurrentFullView);
        ASSERT_NE(grid, nullptr);
        std::vector<float> lefts, rights;
        for (const DifficultyButton& difficulty : grid->_difficultyButtons) {
          // Hidden buttons are left out, so the lists hold only the visible row, in button order.
          if (!difficulty.button->gameObject()->ActiveInHierarchy()) continue;
          auto c = difficulty.button->rectTransform().WorldCorners();
          lefts.push_back(c[0].x);
          rights.push_back(c[2].x);
          EXPECT_GE(c[0].x, 0.0f);
          EXPECT_GE(c[0].y, 0.0f);
          EXPECT_LE(c[2].x, size.width);
          EXPECT_LE(c[2].y, size.height);
        }
        // Fatal on a wrong count, because the lines below read the first, second and last entries.
        ASSERT_EQ(lefts.size(), group.shown);
        // The middle of the row lies halfway between its outer edges: from 460 to 1460 it is 960,
        // the centre of a screen 1920 wide. One pixel of rounding is allowed.
        EXPECT_NEAR((lefts.front() + rights.back()) / 2.0f, size.width / 2.0f, 1.0f);
        for (std::size_t i = 1; i < lefts.size(); ++i) {
          EXPECT_GT(lefts[i], rights[i - 1]) << i;  // in order, never overlapping
          // Every step from one left edge to the next must equal the first step within half a
          // pixel, so a hidden button may not leave a gap.
          EXPECT_NEAR(lefts[i] - lefts[i - 1], lefts[1] - lefts[0], 0.5f) << i;
        }
        if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
          EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/level_grid_age" + std::to_string(group.ageGroup) +
                                             "_" + size.name + ".png"));
        }
      }
      // Turned back on only after all groups, so the log stays quiet while the screens change.
      engine::Log::SetEchoToStderr(true);
    }
    engine::DeviceServices::SetCurrent(nullptr);
  }
}

}  // namespace
