// The reward, coin unlock and next-puzzle pop-ups as laid out for the game, on the headless
// engine at 16:9 and 4:3: every shown button is large enough for a small finger and inside the
// screen, the prices are the settings', and a real tap on the collect button opens the box.
// With PB_SCREENSHOT_DIR set, each pop-up is saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/HubCalls.h"
#include "app/Settings.h"
#include "app/layouts/RewardLayouts.h"
#include "engine/app/Harness.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "jigsaw/GameEndView.h"
#include "jigsaw/NextPuzzleView.h"
#include "jigsaw/UnlockView.h"
#include "ui_walk.h"
#include "views/view_test_helpers.h"

namespace {

// One screen to test on, in pixels. The name ends up in both the test name and the screenshot file
// name.
struct Size {
  int width, height;
  const char* name;
};

using testui::ForEachShown;

// Builds the three pop-ups and a full set of managers for each screen size, wired by hand in the
// order the start needs.
class RewardLayoutsTest : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    const Size size = GetParam();
    engine::Files::Delete(DataManager::SaveFilePath());
    harness = std::make_unique<engine::Harness>(size.width, size.height, 0.1f);
    const float blend = GameManager::ScreenBlend(size.width, size.height);
    engine::GameObject& root = harness->CreateCanvas("Interface", 0, blend);
    engine::GameObject* canvas = root.CreateChild("ViewCanvas");
    // Anchors at opposite corners with no extra size make the canvas fill its parent at either
    // aspect ratio.
    canvas->Rect().anchorMin = {0, 0};
    canvas->Rect().anchorMax = {1, 1};
    canvas->Rect().sizeDelta = {0, 0};
    // The canvas, and the hub below, stay inactive until their references are set, so nothing in
    // them runs half wired.
    canvas->SetActive(false);
    settings = app::Settings::Load();
    end = app::BuildGameEnd(*canvas, kit);
    unlock = app::BuildUnlock(*canvas, kit, settings);
    next = app::BuildNextPuzzle(*canvas, kit);
    engine::GameObject* hub = root.CreateChild("GameManager");
    hub->SetActive(false);
    auto* views = hub->AddComponent<ViewManager>();
    // Each pop-up needs its canvas group and its place in the registry before StartOver runs.
    for (AView* screen : std::initializer_list<AView*>{end, unlock, next}) {
      screen->_canvasGroup = screen->gameObject()->AddComponent<engine::CanvasGroup>();
      views->_viewReference.push_back(screen);
    }
    auto* game = app::AddManagers(*hub);
    game->_viewCanvas = root.GetComponent<engine::Canvas>();
    hub->GetComponent<LocalizationManager>()->fonts = kit.LanguageFonts();
    {
      // The quiet log lasts for this block only, so messages from the tests themselves are echoed
      // as usual.
      engine::ScopedLogEcho quietLog;
      game->StartOver(*canvas);
    }
    // Texts are loaded in one fixed language, so the measured layout does not depend on the
    // machine's locale.
    GameManager::local->LoadLocalizedText(GetLanguageFileName(english));
    harness->Frames(1);
  }
  void TearDown() override {
    // The harness goes first, so that a save made while it shuts down would be deleted as well.
    // The view pointers are invalid from here on.
    harness.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  void Open(EView view) {
    GameManager::view->LoadView(view);
    harness->Frames(2);
  }
  void CheckTargets(engine::GameObject* root) {
    const Size size = GetParam();
    // Uses the same blend as the canvas itself, so dividing by this factor turns screen pixels
    // back into layout units of the 1920x1080 design.
    const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                    GameManager::ScreenBlend(size.width, size.height));
    int buttons = 0;
    ForEachShown(root, [&](engine::GameObject* object) {
      if (!object->GetComponent<engine::Button>()) return;
      ++buttons;
      auto c = object->Rect().WorldCorners();
      // Corners 0 and 2 are opposite, so their differences are width and height. The smaller one
      // must reach 90 layout units, while the edge checks below stay in screen pixels.
      EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << object->Name();
      EXPECT_GE(c[0].x, 0.0f) << object->Name();
      EXPECT_GE(c[0].y, 0.0f) << object->Name();
      EXPECT_LE(c[2].x, size.width) << object->Name();
      EXPECT_LE(c[2].y, size.height) << object->Name();
    });
    // Without this, a pop-up that shows no button at all would pass every check above.
    EXPECT_GT(buttons, 0) << root->Name();
  }
  // Does nothing unless the folder is set; otherwise it writes a file such as game_end_16x9.png.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("PB_SCREENSHOT_DIR");
    if (!dir) return;
    EXPECT_TRUE(harness->SaveScreenshot(std::string(dir) + "/" + name + "_" + GetParam().name + ".png"));
  }
  static glm::vec2 Centre(engine::GameObject* object) {
    auto c = object->Rect().WorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  std::unique_ptr<engine::Harness> harness;
  app::UiKit kit;
  app::Settings settings;
  GameEndView* end = nullptr;
  UnlockView* unlock = nullptr;
  NextPuzzleView* next = nullptr;
};

TEST_P(RewardLayoutsTest, PopUpsFitWithLargeButtons) {
  auto picture = engine::ImageCodec::LoadFile(engine::Files::AssetPath("pictures/modes/animals/1.png").string());
  ASSERT_TRUE(picture);
  GameManager::data->gameData.coins = 35;

  Open(GAME_END);
  CheckTargets(end->gameObject());
  Shot("game_end");
  // The tap goes through the pointer at the button's centre, so it also fails if something covers
  // the button.
  harness->Tap(Centre(end->_collectButton->gameObject()));
  // At 0.1 s a frame this is 1.5 s, by which time the box must be open.
  harness->Frames(15);
  EXPECT_TRUE(end->_boxAnimator->IsOpened());
  Shot("game_end_open");
  harness->Frames(20);  // hands over to the picker

  GameManager::level->CurrentMode = ANIMALS;
  // The smallest size that makes ANIMALS a valid index.
  GameManager::level->_modeContainers.resize(ANIMALS + 1);
  GameManager::level->_modeContainers[ANIMALS].LevelImages = {LevelPicture(engine::Sprite::Create(picture))};
  GameManager::download->texArray[0] = picture;
  GameManager::download->texArrayLength = 1;
  // The test never opens this pop-up itself; the reward screen must have led here.
  ASSERT_EQ(GameManager::view->CurrentView(), next);
  CheckTargets(next->gameObject());
  // Index 0 is the one built-in picture and 1 the downloaded one. After a fresh start level 1 is
  // still locked, so the locked look is what gets drawn.
  next->currentLevelIndex = 1;
  next->ConfigureDisplayImage();
  EXPECT_TRUE(next->locked);
  harness->Frames(1);
  Shot("next_puzzle");
  GameManager::view->RemovePopUpView(false);

  for (bool hint : {false, true}) {
    // The panel kind and picture are set before opening, and the price is checked after it against
    // the setting that belongs to that kind.
    unlock->IsHintPanel = hint;
    unlock->LevelTexture = picture;
    Open(UNLOCK);
    EXPECT_EQ(unlock->amount, settings.GetInt(hint ? "hintUnlockPrice" : "levelUnlockPrice", -1));
    CheckTargets(unlock->gameObject());
    Shot(hint ? "unlock_hint" : "unlock_level");
    GameManager::view->RemovePopUpView(false);
  }
}

// Test name suffixes may hold only letters, digits and underscores, hence 16x9 and not 16:9.
INSTANTIATE_TEST_SUITE_P(Screens, RewardLayoutsTest,
                         ::testing::Values(Size{1920, 1080, "16x9"}, Size{1440, 1080, "4x3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
