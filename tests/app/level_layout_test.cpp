// The level grid as laid out in the interface scene, at 16:9, 4:3 and 21:9: the pack's pictures on
// the first page, every shown button large enough for a small finger and on screen, and a
// real tap on a thumbnail starting its puzzle; the difficulty row centred for every age group
// from 4:3 to 21:9. With PB_SCREENSHOT_DIR set, the grids are saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "content/DownloadManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/audio/Audio.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/silent_wav.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "jigsaw/GameView.h"
#include "progress/LevelManager.h"
#include "ui_walk.h"
#include "views/DifficultyButton.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"

namespace {

using testui::ForEachShown;

// Corners 0 and 2 are the low and high ends of the rectangle, so their average is its middle:
// (100, 200) and (300, 260) give (200, 230). The tests pass this point straight to the harness as
// a place to tap.
glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Compares corners 0 and 2 only, which is right for upright rectangles. Touching edges do not
// count as overlap, and the objects' active state is not looked at, so hidden ones are measured as
// well.
bool Overlap(engine::GameObject* a, engine::GameObject* b) {
  auto p = a->Rect().WorldCorners(), q = b->Rect().WorldCorners();
  return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
}

// The whole rectangle has to be on screen, without any slack: an object that sticks out by a
// fraction of a pixel counts as off screen. A false result therefore does not mean that nothing of
// it can be seen.
bool OnScreen(engine::GameObject* object, testui::ScreenSize size) {
  auto c = object->Rect().WorldCorners();
  return c[0].x >= 0.0f && c[0].y >= 0.0f && c[2].x <= size.width && c[2].y <= size.height;
}

// The interface at one screen size with the fantasy pack's built-in pictures and `server`
// pictures that have all arrived (nothing is fetched: the grid is opened directly).
struct GridScreen {
  explicit GridScreen(testui::ScreenSize size)
      : harness(size.width, size.height, 0.1f), ui(harness.world(), app::Settings::Load(), {size.width, size.height}) {
    harness.Frames(2);
    // BuiltIn reads the container of the current mode, so the mode is chosen here, before a test
    // can ask for the count.
    GameManager::level->CurrentMode = FANTASY;
  }
  int BuiltIn() const { return static_cast<int>(GameManager::level->CurrentModeContainer().LevelImages.size()); }
  // Fills the slots from 0 and then sets the length to match. Server(0) only sets the length to 0
  // and leaves earlier pictures in their slots. Tests pass a total less BuiltIn(), so the pack
  // must not hold more than that total.
  void Server(int count) {
    for (int j = 0; j < count; ++j) GameManager::download->texArray[j] = engine::Texture::Create(65, 60);
    GameManager::download->texArrayLength = count;
    GameManager::download->allFetched = true;
  }
  // Goes through another full screen first, so that the grid is entered anew even if it was
  // already showing. Frames are a tenth of a second, so the waits are 1.2 s and 2.5 s, longer than
  // a full screen's slide. Returns null if the grid is not the current full view, which callers
  // assert on.
  LevelView* Open(EView from = MODE) {
    GameManager::view->LoadView(from);
    harness.Frames(12);
    GameManager::view->LoadView(LEVEL);
    harness.Frames(25);
    return dynamic_cast<LevelView*>(GameManager::view->CurrentFullView);
  }
  // The order of these two members matters: the interface is built on the harness's world, so the
  // harness must be constructed first and destroyed last.
  engine::Harness harness;
  app::Interface ui;
};

TEST(LevelLayoutTest, FirstPageFitsTheScreenAndATapStartsThePicture) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      // A pointer, so that the interface can be built within the quiet block below and still be
      // alive after that block ends.
      std::unique_ptr<app::Interface> ui;
      {
        engine::ScopedLogEcho quietLog;
        ui = std::make_unique<app::Interface>(harness.world(), app::Settings::Load(),
                                              glm::ivec2{size.width, size.height});
        harness.Frames(2);
        GameManager::level->CurrentMode = FANTASY;
        // Marked before the grid opens, so the layout checked here includes a completed level
        // beside those that are not.
        GameManager::level->completionProgress.modesCompletion[FANTASY].levelCompleted[0] = true;
        GameManager::view->LoadView(LEVEL);
        harness.Frames(12);
      }
      auto* grid = dynamic_cast<LevelView*>(GameManager::view->CurrentFullView);
      ASSERT_NE(grid, nullptr);
      const int builtIn = static_cast<int>(GameManager::level->CurrentModeContainer().LevelImages.size());
      // Without pictures the loop below would check nothing, and the tap further down would have
      // no level to start.
      ASSERT_GT(builtIn, 0);
      // A page holds 15 thumbnails; a smaller pack shows only as many as it has.
      for (int k = 0; k < std::min(builtIn, 15); ++k)
        EXPECT_TRUE(grid->_levelButtons[k]->gameObject()->ActiveSelf()) << k;

      // Pixels per unit of the 1920 by 1080 reference layout. Dividing by it lets one limit serve
      // every screen: at a scale of 0.5, a button 45 pixels wide measures 90 units.
      const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                      GameManager::ScreenBlend(size.width, size.height));
      ForEachShown(grid->gameObject(), [&](engine::GameObject* object) {
        if (!object->GetComponent<engine::Button>()) return;
        const auto* level = object->GetComponent<LevelUI>();
        if (level && level->index >= 15) return;  // later pages lie beside the screen
        auto c = object->Rect().WorldCorners();
        // The shorter side decides, so a long flat button does not pass on its width: 160 by 80
        // units fails.
        EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << object->Name();
        EXPECT_GE(c[0].x, 0.0f) << object->Name();
        EXPECT_GE(c[0].y, 0.0f) << object->Name();
        EXPECT_LE(c[2].x, size.width) << object->Name();
        EXPECT_LE(c[2].y, size.height) << object->Name();
      });
      if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
        EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/level_grid_" + size.name + ".png"));
      }

      auto c = grid->_levelButtons[0]->gameObject()->Rect().WorldCorners();
      harness.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
      EXPECT_EQ(GameManager::level->CurrentLevel, 0);
      // Asserted rather than expected, because the next line reads through the sprite.
      ASSERT_TRUE(GameManager::level->CurrentSprite);
      // The puzzle has to use the very picture the tapped thumbnail shows, not just a level with
      // the right number.
      EXPECT_EQ(GameManager::level->CurrentSprite->texture(), grid->_levelButtons[0]->picture);
    }
  }
}

// A locked level's padlock is a corner badge: the middle of its picture (where the subject
// stands) stays uncovered, the badge is still large, and it meets none of the other badges.
TEST(LevelLayoutTest, APadlockIsACornerBadgeThatLeavesThePictureSeen) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    for (LanguageFiles language : {english, russian}) {
      const std::string name = std::string(size.name) + (language == english ? "_english" : "_russian");
      SCOPED_TRACE(name);
      engine::Files::Delete(DataManager::SaveFilePath());
      engine::ScriptedDeviceServices device;
      engine::ScopedDeviceServices useDevice{device};
      engine::ScopedLogEcho quietLog;
      GridScreen screen(size);
      GameManager::data->gameData.language = language;
      GameManager::local->LoadLocalizedText(GetLanguageFileName(language));
      LevelView* grid = screen.Open();
      ASSERT_NE(grid, nullptr);
      int locked = 0;
      for (int k = 1; k < std::min(screen.BuiltIn(), 15); ++k) {  // a fresh install: all but the first
        LevelUI* level = grid->_levelButtons[static_cast<std::size_t>(k)];
        // A level without its padlock stops the test, since the measurements below would say
        // nothing about a badge that is not shown.
        ASSERT_TRUE(level->_lockIcon->gameObject()->ActiveInHierarchy()) << k;
        ++locked;
        engine::GameObject* lock = level->_lockIcon->gameObject();
        const auto icon = level->_icon->gameObject()->Rect().WorldCorners();
        const auto badge = lock->Rect().WorldCorners();
        // A quarter of the picture's size, taken off each side, leaves its middle half. For a
        // picture from 0 to 200 that is 50 to 150: a badge from 140 to 210 reaches into it, one
        // from 150 to 210 does not. It counts as covered only if this happens both across and up
        // and down.
        const glm::vec2 quarter = (glm::vec2(icon[2]) - glm::vec2(icon[0])) * 0.25f;
        const bool coversMiddle = badge[0].x < icon[2].x - quarter.x && icon[0].x + quarter.x < badge[2].x &&
                                  badge[0].y < icon[2].y - quarter.y && icon[0].y + quarter.y < badge[2].y;
        EXPECT_FALSE(coversMiddle) << "level " << k << " hides the middle half of its picture";
        // Keeps the badge from being made tiny to clear the middle: on a picture 120 high it must
        // be at least 60 high.
        EXPECT_GE(badge[2].y - badge[0].y, (icon[2].y - icon[0].y) / 2.0f)
            << k << ": half the picture's height or more";
        EXPECT_TRUE(Overlap(lock, level->_icon->gameObject())) << "the badge sits on its own picture";
        // These are compared by their rectangles whether or not they are shown now, so the padlock
        // also stays clear of a badge that appears later.
        for (engine::GameObject* other :
             {level->_tick->gameObject(), level->_underWay->gameObject(), level->_deleteButton->gameObject()})
          EXPECT_FALSE(Overlap(lock, other)) << k << " " << other->Name();
      }
      // With a single built-in picture the loop above never runs; this makes the test fail then
      // instead of passing without a check.
      EXPECT_GT(locked, 0);
      if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
        EXPECT_TRUE(screen.harness.SaveScreenshot(std::string(dir) + "/level_grid_locks_" + name + ".png"));
      }
      // The language chosen here (its font too) stays out of the tests that follow.
      GameManager::data->gameData.language = english;
      // Runs while `screen` is still alive; it is destroyed only at the end of the loop body.
      GameManager::local->LoadLocalizedText(GetLanguageFileName(english));
    }
  }
  engine::Files::Delete(DataManager::SaveFilePath());
}

// A page that is not full stands in the middle of the thumbnails' window, across and up and
// down; once the pictures fill the page, its buttons are back in their rows.
TEST(LevelLayoutTest, APartialPageIsCentredAndAFullOneFillsItsRows) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    engine::ScopedLogEcho quietLog;
    GridScreen screen(size);
    // Bounds of the active cells from `first` up to but not including `end`. Inactive cells are
    // skipped because they keep a rectangle even when no picture uses them. If none is active, the
    // corners stay at 1e9 and -1e9 and their middle comes out as 0, which does not match the
    // window's.
    auto shownBox = [](LevelView& grid, int first, int end) {
      glm::vec2 low{1e9f}, high{-1e9f};
      for (int k = first; k < end; ++k) {
        engine::GameObject* cell = grid._levelButtons[static_cast<std::size_t>(k)]->gameObject();
        if (!cell->ActiveSelf()) continue;
        auto c = cell->Rect().WorldCorners();
        low = glm::min(low, glm::vec2(c[0]));
        high = glm::max(high, glm::vec2(c[2]));
      }
      return std::pair{low, high};
    };
    LevelView* grid = screen.Open();
    ASSERT_NE(grid, nullptr);
    const int builtIn = screen.BuiltIn();
    // Only a pack shorter than a row leaves the page partial across as well as down, which the two
    // centring checks below depend on.
    ASSERT_LT(builtIn, grid->levelsPerRow) << "the pack fills less than a row";
    // The window is the parent of the pages' rectangle. Measuring against the parent gives a
    // reference that does not depend on how the pages are placed inside it.
    const auto window = grid->_pagesRect->gameObject()->Parent()->Rect().WorldCorners();
    const glm::vec2 middle = (glm::vec2(window[0]) + glm::vec2(window[2])) * 0.5f;
    auto [low, high] = shownBox(*grid, 0, builtIn);
    EXPECT_NEAR((low.x + high.x) * 0.5f, middle.x, 1.0f);
    EXPECT_NEAR((low.y + high.y) * 0.5f, middle.y, 1.0f);

    // Adds just what the page lacks: with 15 to a page and 3 built in, 12 more.
    screen.Server(grid->levelsPerPage - builtIn);  // a full first page
    // The grid is not reopened, so it has to notice the new pictures by itself; 2.5 s leaves room
    // for its refresh, which comes about once a second.
    screen.harness.Frames(25);
    // Writes into the two names bound above, so from here low and high describe the full page,
    // while `middle` is still the window's.
    std::tie(low, high) = shownBox(*grid, 0, grid->levelsPerPage);
    const auto first = grid->_levelButtons[0]->gameObject()->Rect().WorldCorners();
    const auto last =
        grid->_levelButtons[static_cast<std::size_t>(grid->levelsPerPage - 1)]->gameObject()->Rect().WorldCorners();
    // The y axis points up, so the top left is made of corner 0's x and corner 2's y, and the
    // bottom right of corner 2's x and corner 0's y.
    EXPECT_NEAR(first[0].x, low.x, 0.5f) << "the first level at the top left";
    EXPECT_NEAR(first[2].y, high.y, 0.5f) << "the first level at the top left";
    EXPECT_NEAR(last[2].x, high.x, 0.5f) << "the last at the bottom right";
    EXPECT_NEAR(last[0].y, low.y, 0.5f) << "the last at the bottom right";
    EXPECT_NEAR((low.x + high.x) * 0.5f, middle.x, 1.0f);
    // The first cell's bottom edge lies above the last cell's top edge, so the two cannot share a
    // row.
    EXPECT_GT(first[0].y, last[2].y) << "three rows";
  }
}

TEST(LevelLayoutTest, DifficultyRowIsCentredForEveryAgeGroup) {
  // How many difficulty buttons each age group is expected to show: five for group 0, eight for
  // groups 1 and 2.
  const struct {
    int ageGroup;
    std::size_t shown;
  } groups[] = {{0, 5}, {1, 8}, {2, 8}};
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      engine::ScopedLogEcho quietLog;
      app::Interface ui(harness.world(), app::Settings::Load(), {size.width, size.height});
      harness.Frames(2);
      GameManager::level->CurrentMode = FANTASY;
      // All groups run in one interface, so the row also has to be laid out again when it grows
      // from five buttons to eight.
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
          // Hidden buttons would add edges that belong to no visible row. The rest are kept in
          // list order, which the centring and spacing checks rely on.
          if (!difficulty.button->gameObject()->ActiveInHierarchy()) continue;
          auto c = difficulty.button->rectTransform().WorldCorners();
          lefts.push_back(c[0].x);
          rights.push_back(c[2].x);
          EXPECT_GE(c[0].x, 0.0f);
          EXPECT_GE(c[0].y, 0.0f);
          EXPECT_LE(c[2].x, size.width);
          EXPECT_LE(c[2].y, size.height);
        }
        // Has to stop the test on a mismatch: front(), back() and lefts[1] below need at least two
        // entries.
        ASSERT_EQ(lefts.size(), group.shown);
        // The row's middle is halfway between the first button's left edge and the last one's
        // right edge: on a 1920-wide screen, a row from 410 to 1510 is centred on 960. The loop
        // below confirms that these two really are the outermost.
        EXPECT_NEAR((lefts.front() + rights.back()) / 2.0f, size.width / 2.0f, 1.0f);
        for (std::size_t i = 1; i < lefts.size(); ++i) {
          EXPECT_GT(lefts[i], rights[i - 1]) << i;  // in order, never overlapping
          // Compares every step from one left edge to the next with the first step, so the buttons
          // are evenly spaced to within half a pixel.
          EXPECT_NEAR(lefts[i] - lefts[i - 1], lefts[1] - lefts[0], 0.5f) << i;
        }
        if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
          EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/level_grid_age" + std::to_string(group.ageGroup) +
                                             "_" + size.name + ".png"));
        }
      }
    }
  }
}

}  // namespace

namespace {

TEST(LevelLayoutTest, PagesTurnWithArrowsBesideTheThumbnailsAndStartOverAtEveryVisit) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    {
      engine::ScopedLogEcho quietLog;
      GridScreen screen(size);
      // Two pages: the pack's pictures and enough of the server's for 20 levels.
      screen.Server(20 - screen.BuiltIn());
      LevelView* grid = screen.Open();
      ASSERT_NE(grid, nullptr);
      engine::GameObject* previous = grid->_previousPageButton->gameObject();
      engine::GameObject* next = grid->_nextPageButton->gameObject();
      // On the first page there is nothing to go back to, so only the forward arrow shows.
      EXPECT_FALSE(previous->ActiveInHierarchy());
      ASSERT_TRUE(next->ActiveInHierarchy());
      EXPECT_TRUE(OnScreen(grid->_levelButtons[0]->gameObject(), size));
      EXPECT_FALSE(OnScreen(grid->_levelButtons[15]->gameObject(), size));
      // Only the first page's cells are compared, since those of the second lie beside the screen
      // at this point.
      for (int k = 0; k < 15; ++k) EXPECT_FALSE(Overlap(next, grid->_levelButtons[k]->gameObject())) << k;
      EXPECT_TRUE(OnScreen(next, size));
      // A large target on every screen shape, the widest included.
      const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                      GameManager::ScreenBlend(size.width, size.height));
      const auto arrow = next->Rect().WorldCorners();
      EXPECT_GE(std::min(arrow[2].x - arrow[0].x, arrow[2].y - arrow[0].y) / scale, 90.0f);

      // The arrow answers like every button: the tap effect and the click.
      // A long click, so that a loaded machine cannot let it end before it is looked at.
      GameManager::aud->defaultButtonSound = engine::AudioClip::FromMemory(testaudio::SilentWav(5.0), "click");
      engine::AudioSource* click = GameManager::aud->asForButtons;
      screen.harness.Press(Centre(next));
      screen.harness.Frames(1);
      // Silences whatever the press or an earlier event started, so the sound found below can only
      // come from the release.
      click->Stop();
      screen.harness.Release(Centre(next));
      // Looked at before another frame runs: the release itself has to start the click.
      EXPECT_TRUE(click->IsPlaying());
      screen.harness.Frames(1);
      // The button is caught in the middle of its tap effect, while it is still shrunk, so this
      // check has to come before the longer wait for the page to turn.
      EXPECT_LT(next->Rect().localScale.x, 1.0f);
      screen.harness.Frames(5);
      // Pages count from 0, so this is the second and, with 20 levels, the last.
      EXPECT_EQ(grid->currentPage, 1);
      EXPECT_TRUE(OnScreen(grid->_levelButtons[15]->gameObject(), size));
      EXPECT_TRUE(OnScreen(grid->_levelButtons[19]->gameObject(), size));
      EXPECT_FALSE(OnScreen(grid->_levelButtons[0]->gameObject(), size));
      EXPECT_FALSE(next->ActiveInHierarchy()) << "no third page";
      ASSERT_TRUE(previous->ActiveInHierarchy());
      screen.harness.Frames(1);
      // The second page is only partly filled; these five are its cells, and the back arrow must
      // not lie on them.
      for (int k = 15; k < 20; ++k) EXPECT_FALSE(Overlap(previous, grid->_levelButtons[k]->gameObject())) << k;
      EXPECT_TRUE(OnScreen(previous, size));
      if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
        EXPECT_TRUE(screen.harness.SaveScreenshot(std::string(dir) + "/level_grid_page2_" + size.name + ".png"));
      }

      // A pop-up over the grid keeps the page; a visit from the game, the menu or another
      // mode starts on the first page.
      GameManager::view->LoadView(UNLOCK);
      screen.harness.Frames(3);
      GameManager::view->RemovePopUpView(true);
      screen.harness.Frames(3);
      EXPECT_EQ(grid->currentPage, 1);
      // The same view object has to come back, because `grid`, `previous` and `next` are pointers
      // into it and are used again below.
      ASSERT_EQ(screen.Open(GAME), grid);
      EXPECT_EQ(grid->currentPage, 0);
      EXPECT_TRUE(OnScreen(grid->_levelButtons[0]->gameObject(), size));
      // Turns to the second page again, so that the visit in the other mode has a page to reset;
      // otherwise page 0 there would prove nothing.
      screen.harness.Tap(Centre(next));
      screen.harness.Frames(5);
      ASSERT_EQ(grid->currentPage, 1);
      // A mode with one page: no arrows at all, and the first page.
      GameManager::level->CurrentMode = KIDS;
      // Takes the server's pictures away, leaving this mode only its built-in ones.
      screen.Server(0);
      ASSERT_EQ(screen.Open(MODE), grid);
      EXPECT_EQ(grid->currentPage, 0);
      EXPECT_FALSE(previous->ActiveInHierarchy());
      EXPECT_FALSE(next->ActiveInHierarchy());
      EXPECT_TRUE(OnScreen(grid->_levelButtons[0]->gameObject(), size));
    }
  }
}

// Width in pixels of the drawn fill along the bar's middle row: the pixels that differ from
// the empty bar's.
std::vector<engine::Color32> BarRow(engine::Harness& harness, engine::GameObject* bar) {
  auto c = bar->Rect().WorldCorners();
  // Halfway up the bar, away from its upper and lower edges.
  const int y = static_cast<int>((c[0].y + c[2].y) / 2);
  auto shot = harness.Screenshot();
  std::vector<engine::Color32> row;
  // Leaves out the outermost columns at both ends. The same bar gives the same columns each time,
  // so two rows can be compared index by index.
  for (int x = static_cast<int>(c[0].x) + 1; x < static_cast<int>(c[2].x) - 1; ++x) row.push_back(shot->GetPixel(x, y));
  return row;
}

// Counts the differing pixels wherever they are in the row, so it gives an amount and not a
// position. Colours must match exactly to count as unchanged. `empty` has to come from the same
// bar at the same place, and the comparison ends with the shorter row.
int DrawnFill(engine::Harness& harness, engine::GameObject* bar, const std::vector<engine::Color32>& empty) {
  const std::vector<engine::Color32> row = BarRow(harness, bar);
  int changed = 0;
  for (std::size_t i = 0; i < row.size() && i < empty.size(); ++i) changed += !(row[i] == empty[i]);
  return changed;
}

TEST(LevelLayoutTest, CompletionBarIsEmptyAtNoneAndFullOnlyWhenAllAreDone) {
  const testui::ScreenSize size = testui::kLayoutSizes[0];
  engine::Files::Delete(DataManager::SaveFilePath());
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  {
    engine::ScopedLogEcho quietLog;
    GridScreen screen(size);
    // Sixteen levels in total make the shares below come out evenly: 4 of 16 is 0.25.
    screen.Server(16 - screen.BuiltIn());
    // A reference to the live progress, not a copy: the cases below change it while the grid is
    // open, and the bar has to follow.
    auto& completed = GameManager::level->completionProgress.modesCompletion[FANTASY].levelCompleted;
    std::fill(completed.begin(), completed.end(), false);
    LevelView* grid = screen.Open();
    ASSERT_NE(grid, nullptr);
    engine::GameObject* bar = grid->_completionSlider->gameObject();
    ASSERT_TRUE(bar->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(grid->_completionSlider->value(), 0.0f);
    const float barWidth = bar->Rect().WorldCorners()[2].x - bar->Rect().WorldCorners()[0].x;
    // Reads the corners anew at each call, since the fill changes from case to case.
    auto fillWidth = [&] {
      auto c = grid->_completionSlider->fillRect->WorldCorners();
      return c[2].x - c[0].x;
    };
    EXPECT_NEAR(fillWidth(), 0.0f, 0.5f);
    // Taken while no level is done, as the picture that later rows are compared with. Any
    // completed level before this point would hide part of the fill.
    const std::vector<engine::Color32> empty = BarRow(screen.harness, bar);
    const struct {
      int done;
      float share;
    } cases[] = {{4, 0.25f}, {8, 0.5f}, {15, 15.0f / 16.0f}, {16, 1.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.done);
      // Cleared first, because the case before may have had more levels done than this one.
      std::fill(completed.begin(), completed.end(), false);
      for (int k = 0; k < c.done; ++k) completed[static_cast<std::size_t>(k)] = true;
      screen.harness.Frames(15);  // the grid refreshes about once a second
      EXPECT_FLOAT_EQ(grid->_completionSlider->value(), c.share);
      // The fill's width follows the share within a pixel: on a bar 320 wide, 15 of 16 is 300.
      EXPECT_NEAR(fillWidth(), barWidth * c.share, 1.0f);
      // What is drawn follows: the changed pixels span the fill (less its rounded ends).
      const int drawn = DrawnFill(screen.harness, bar, empty);
      if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
        EXPECT_TRUE(screen.harness.SaveScreenshot(std::string(dir) + "/level_bar_" + std::to_string(c.done) + ".png"));
      }
      if (c.done == 0) {
        EXPECT_EQ(drawn, 0);
      } else {
        // The tolerance is 6 % of the whole bar and not of the fill: on a bar 400 wide at one
        // half, 200 pixels give or take 24.
        EXPECT_NEAR(drawn, barWidth * c.share, 0.06f * barWidth);
      }
    }
  }
}

}  // namespace

namespace {

// A puzzle finished and left with the back button before its reward opened: the grid's coin
// counter counts up to the coins credited, and no pop-up follows the child there.
TEST(LevelLayoutTest, AFinishedPuzzleLeftBeforeItsRewardCountsTheCoinsUpOnTheGrid) {
  const testui::ScreenSize size = testui::kLayoutSizes[0];
  engine::Files::Delete(DataManager::SaveFilePath());
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  {
    engine::ScopedLogEcho quietLog;
    GridScreen screen(size);
    // Set before the grid opens, so its counter starts from 30 and the rise to 35 can be seen.
    GameManager::data->gameData.coins = 30;
    LevelView* grid = screen.Open();
    ASSERT_NE(grid, nullptr);
    screen.harness.Tap(Centre(grid->_levelButtons[0]->gameObject()));
    screen.harness.Frames(30);
    auto* game = dynamic_cast<GameView*>(GameManager::view->CurrentFullView);
    // The tap must really have opened the puzzle; the back button is reached through this view.
    ASSERT_NE(game, nullptr);
    // Ends the puzzle directly, without placing pieces. The half second that follows is short
    // enough to leave before the reward opens.
    GameManager::level->MissionComplete();
    screen.harness.Frames(5);
    screen.harness.Tap(Centre(game->_backButton->gameObject()));
    screen.harness.Frames(1);
    // The five coins are already credited in full one frame after the tap, whatever the counter
    // shows at that moment.
    EXPECT_EQ(GameManager::data->gameData.coins, 35);
    screen.harness.Frames(1);
    // A frame later the counter has to be on its way, at 31 to 34. Checking any later could find
    // it finished, and a jump would look the same as a count.
    const int shown = std::stoi(grid->_coinText->text);
    EXPECT_GT(shown, 30);
    EXPECT_LT(shown, 35) << "counting up, not jumping";
    screen.harness.Frames(30);
    EXPECT_EQ(grid->_coinText->text, "35");
    // Checked again after three seconds, so that a second credit arriving late would be noticed.
    EXPECT_EQ(GameManager::data->gameData.coins, 35);
    EXPECT_EQ(GameManager::view->CurrentView(), grid);
    // CurrentView covers only the top of the stack; going through the history also finds a pop-up
    // left underneath.
    for (AView* screenInHistory : GameManager::view->History()) EXPECT_EQ(screenInHistory->Type(), FULL);
  }
}

}  // namespace
