// The scene chooser and the background unlock in the real interface scene, driven by pointer
// taps: the road from the menu into the builder's grid, the chooser opening by itself once
// per visit, the padlocks of a new save, paying for a background, the saved scenes tab and the
// way into the builder. With PB_SCREENSHOT_DIR set, both pop-ups are saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "builder/SceneBackGround.h"
#include "builder/SceneBuilderManager.h"
#include "builder/SceneBuilderUI.h"
#include "builder/SceneChooserView.h"
#include "builder/UnlockSceneView.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/LevelManager.h"
#include "ui_walk.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/ModeView.h"

namespace {

constexpr float kFrame = 0.05f;
constexpr int kBackgrounds = 20;

glm::vec2 Centre(const engine::GameObject* object) {
  auto c = const_cast<engine::GameObject*>(object)->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// The interface scene of a fresh install, no content server, on the mode menu.
class Game {
 public:
  explicit Game(glm::ivec2 screen = {1920, 1080}) : harness(screen.x, screen.y, kFrame) {
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(DownloadManager::StoreRoot());
    app::Settings settings = app::Settings::Load();
    settings.Set("contentServerBaseUrl", "");
    ui = std::make_unique<app::Interface>(harness.world(), settings, screen);
    harness.Frames(2);
  }
  ~Game() {
    ui.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(DownloadManager::StoreRoot());
  }

  void Seconds(float seconds) { harness.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  void Tap(const engine::GameObject* object) {
    ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name();
    harness.Tap(Centre(object));
  }
  void Tap(const engine::Button* button) { Tap(button->gameObject()); }

  template <typename T>
  T* Current() const {
    return dynamic_cast<T*>(GameManager::view->CurrentView());
  }
  template <typename T>
  T* Screen(EView view) const {
    return GameManager::view->GetView<T>(view);
  }
  SceneChooserView* Chooser() const { return Screen<SceneChooserView>(SCENE_CHOOSER); }
  UnlockSceneView* Unlock() const { return Screen<UnlockSceneView>(UNLOCK_SCENE); }
  LevelView* Grid() const { return Screen<LevelView>(LEVEL); }
  ModeView* Menu() const { return Screen<ModeView>(MODE); }
  GameData& Data() const { return GameManager::data->gameData; }
  SceneBuilderManager& Builder() const { return *GameManager::builder; }
  // The editor of the loaded "SceneBuilder" scene, or null.
  SceneBuilderUI* Editor() {
    engine::Scene* scene = harness.world().GetScene(SceneChooserView::kSceneBuilderScene);
    return scene ? scene->Root().GetComponentInChildren<SceneBuilderUI>() : nullptr;
  }

  // The mode menu, with whatever it opened by itself on a first start closed.
  void ToMenu() {
    GameManager::view->LoadView(MODE);
    Seconds(1.0f);
    for (int i = 0; i < 3 && !Current<ModeView>(); ++i) {
      GameManager::view->RemovePopUpView(true);
      Seconds(0.5f);
    }
    ASSERT_NE(Current<ModeView>(), nullptr);
  }
  // Menu → the builder's grid by its shortcut; `seconds` after the tap.
  void ToBuilderGrid(float seconds) {
    Tap(Menu()->_puzzleImageButton);
    Seconds(seconds);
  }
  // Straight to the builder's grid (no menu on the way, so it does not open the chooser by
  // itself), then the chooser by the grid's scene button.
  void OpenChooser() {
    GameManager::level->CurrentMode = BUILDER;
    GameManager::view->LoadView(LEVEL);
    Seconds(1.0f);
    ASSERT_EQ(Current<LevelView>(), Grid());
    Tap(Grid()->_chooseSceneButton);
    ASSERT_EQ(Current<SceneChooserView>(), Chooser());
  }
  // A picture of `w` × `h` saved as the newest scene, as the builder's save does it.
  void SaveScene(int w, int h) {
    auto picture = engine::Texture::Create(w, h);
    picture->Fill({200, 90, 40, 255});
    GameManager::download->SaveCapturedTexture(picture, DownloadManager::kSceneSavedFolder);
    GameManager::download->allFetechedSceneSaved = false;
  }
  // Laid out size of a shown object in reference units (the smaller side).
  float ShortSide(engine::GameObject* object) {
    auto c = object->Rect().WorldCorners();
    const glm::ivec2 screen = harness.app().ScreenSize();
    const float scale = engine::Canvas::ScaleFactor(screen, {1920, 1080}, GameManager::ScreenBlend(screen.x, screen.y));
    return std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale;
  }

  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  engine::Harness harness;
  engine::ScopedLogEcho quietLog;  // the interface starts, plays and ends quiet
  std::unique_ptr<app::Interface> ui;
};

bool Shown(const engine::Graphic* graphic) { return graphic->gameObject()->ActiveInHierarchy(); }

// [SECTION] Opening the chooser from the grid

TEST(SceneChooserOpening, TheMenuArmsItAndTheBuilderGridOpensItOncePerVisit) {
  Game game;
  game.Builder().ShowSceneChooser = false;
  game.ToMenu();
  EXPECT_TRUE(game.Builder().ShowSceneChooser);  // armed when the menu became current

  game.ToBuilderGrid(0.9f);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());  // not before a second has passed
  game.Seconds(0.2f);
  ASSERT_EQ(game.Current<SceneChooserView>(), game.Chooser());
  EXPECT_FALSE(game.Builder().ShowSceneChooser);

  // Closing returns to the grid without reloading it: its coin label keeps the old count.
  const std::string gridCoins = game.Grid()->_coinText->text;
  game.Data().credit_coins(7);
  game.Tap(game.Chooser()->_closeButton);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());
  EXPECT_EQ(game.Grid()->_coinText->text, gridCoins);
  game.Seconds(3.0f);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());  // not again on the same visit

  // The grid's scene button opens it whenever the child asks.
  game.Tap(game.Grid()->_chooseSceneButton);
  EXPECT_EQ(game.Current<SceneChooserView>(), game.Chooser());
  game.Seconds(0.4f);  // its card grows into place
  game.Tap(game.Chooser()->_closeButton);

  // Back to the menu and in again: it opens by itself once more.
  game.Tap(game.Grid()->_modeButton);
  game.Seconds(1.0f);
  ASSERT_EQ(game.Current<ModeView>(), game.Menu());
  game.ToBuilderGrid(1.5f);
  EXPECT_EQ(game.Current<SceneChooserView>(), game.Chooser());
}

TEST(SceneChooserOpening, OtherModesAndATappedLevelOpenNothing) {
  Game game;
  game.ToMenu();
  game.Tap(game.Menu()->_modeButtons[FANTASY].button);
  game.Seconds(2.0f);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());
  EXPECT_TRUE(game.Builder().ShowSceneChooser);  // still armed for the builder

  // One played capture, so the builder's grid has a level to tap.
  auto capture = engine::Texture::Create(65, 60);
  GameManager::download->SaveCapturedTexture(capture, BUILDER);
  game.Tap(game.Grid()->_modeButton);
  game.Seconds(1.0f);
  game.ToBuilderGrid(0.85f);  // the grid is current; the chooser is due at 1 s
  ASSERT_EQ(game.Current<LevelView>(), game.Grid());
  ASSERT_TRUE(game.Grid()->_levelButtons[0]->gameObject()->ActiveSelf());
  game.Tap(game.Grid()->_levelButtons[0]->Btn());
  EXPECT_EQ(GameManager::level->CurrentLevel, 0);
  for (int frame = 0; frame < static_cast<int>(2.0f / kFrame); ++frame) {
    game.harness.Frames(1);
    ASSERT_FALSE(game.Chooser()->gameObject()->ActiveSelf()) << frame;
  }
  EXPECT_TRUE(game.Builder().ShowSceneChooser);  // the pending check never ran
}

TEST(SceneChooserOpening, OpenedByItsButtonFirstItIsNotOpenedASecondTime) {
  Game game;
  game.ToMenu();
  game.ToBuilderGrid(0.85f);
  ASSERT_EQ(game.Current<LevelView>(), game.Grid());
  game.Tap(game.Grid()->_chooseSceneButton);
  ASSERT_EQ(game.Current<SceneChooserView>(), game.Chooser());
  game.Seconds(1.0f);  // past the grid's own check
  game.Tap(game.Chooser()->_closeButton);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());
  EXPECT_FALSE(game.Chooser()->gameObject()->ActiveSelf());
  EXPECT_EQ(GameManager::view->History().size(), 1u);
}

// [SECTION] Backgrounds and their padlocks

TEST(SceneChooserBackgrounds, ANewSaveHasOnlyTheFirstFreeAndThumbnailsAreMadeSmallPerPage) {
  Game game;
  game.OpenChooser();
  SceneChooserView* chooser = game.Chooser();
  ASSERT_EQ(chooser->_sceneBackGrounds.size(), static_cast<std::size_t>(kBackgrounds));
  EXPECT_TRUE(chooser->_choosePanel->ActiveSelf());
  EXPECT_FALSE(chooser->_savedPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(chooser->_chooseButton->rectTransform().localScale.x, 0.9f);
  EXPECT_FLOAT_EQ(chooser->_savedButton->rectTransform().localScale.x, 1.0f);
  for (int i = 0; i < kBackgrounds; ++i)
    EXPECT_EQ(chooser->_sceneBackGrounds[i]->lockImage->gameObject()->ActiveSelf(), i != 0) << i;

  // The first page's pictures are small copies; the other pages' are not made until shown.
  game.Seconds(0.5f);
  int made = 0;
  for (int i = 0; i < kBackgrounds; ++i) {
    const auto& texture = chooser->_sceneBackGrounds[i]->displayImage->texture;
    if (!Shown(chooser->_sceneBackGrounds[i]->displayImage)) {
      EXPECT_EQ(texture, nullptr) << i;
      continue;
    }
    ASSERT_NE(texture, nullptr) << i;
    EXPECT_LE(texture->Width() * texture->Height(), 400 * 225) << i;
    ++made;
  }
  EXPECT_GT(made, 0);
  EXPECT_LT(made, kBackgrounds);
  // Turning the page shows the next backgrounds, with their pictures made in turn.
  engine::GameObject* right = chooser->_choosePanel->Find("PageRight");
  ASSERT_NE(right, nullptr);
  game.Tap(right);
  game.Seconds(0.5f);
  EXPECT_TRUE(Shown(chooser->_sceneBackGrounds[made]->displayImage));
  EXPECT_NE(chooser->_sceneBackGrounds[made]->displayImage->texture, nullptr);
  EXPECT_FALSE(Shown(chooser->_sceneBackGrounds[0]->displayImage));
}

// The arrows show only where there is another page, the pages stop at both ends, and the open
// page is the same on the next opening.
TEST(SceneChooserBackgrounds, ThePageArrowsLeadOnlyWhereThereIsAnotherPage) {
  Game game;
  game.OpenChooser();
  game.Seconds(0.5f);  // the card has come in
  SceneChooserView* chooser = game.Chooser();
  const std::vector<engine::GameObject*>& pages = chooser->_choosePages;
  ASSERT_EQ(pages.size(), 4u);  // 20 backgrounds, 6 a page
  auto openPage = [&] {
    int open = -1, shown = 0;
    for (std::size_t p = 0; p < pages.size(); ++p)
      if (pages[p]->ActiveSelf()) open = static_cast<int>(p), ++shown;
    return shown == 1 ? open : -1;
  };
  auto arrows = [&] {
    return std::pair{chooser->_previousPageButton->gameObject()->ActiveSelf(),
                     chooser->_nextPageButton->gameObject()->ActiveSelf()};
  };
  EXPECT_EQ(openPage(), 0);
  EXPECT_EQ(arrows(), std::pair(false, true));
  chooser->TurnChoosePage(-1);  // already on the first page
  EXPECT_EQ(openPage(), 0);
  auto tap = [&](engine::Button* arrow) {
    game.Tap(arrow);
    game.Seconds(0.1f);
  };
  for (int expected : {1, 2, 3}) {
    tap(chooser->_nextPageButton);
    EXPECT_EQ(openPage(), expected);
  }
  EXPECT_EQ(arrows(), std::pair(true, false));
  chooser->TurnChoosePage(5);  // past the last page
  EXPECT_EQ(openPage(), 3);
  tap(chooser->_previousPageButton);
  EXPECT_EQ(openPage(), 2);
  EXPECT_EQ(arrows(), std::pair(true, true));

  game.Tap(chooser->_closeButton);
  game.Seconds(1.0f);
  game.OpenChooser();
  EXPECT_EQ(openPage(), 2);
}

TEST(SceneChooserBackgrounds, AFreeBackgroundOpensTheBuilderWithTheChoicesSet) {
  Game game;
  game.OpenChooser();
  game.Builder().BackgroundIndex = 5;
  game.Builder().IsSavedBackGroundGame = true;
  game.Tap(game.Chooser()->_sceneBackGrounds[0]->button);
  EXPECT_EQ(game.Builder().BackgroundIndex, 0);
  EXPECT_FALSE(game.Builder().IsSavedBackGroundGame);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());  // the chooser closed at once
  game.Seconds(0.2f);
  SceneBuilderUI* editor = game.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->_sceneBgImage->sprite, game.Builder().GetCurrentSceneBackGround());
  EXPECT_NE(editor->_sceneBgImage->sprite, nullptr);
}

// [SECTION] Unlocking a background

TEST(UnlockScene, ALockedTapChoosesTheBackgroundFirstAndFiftyCoinsUnlockIt) {
  struct Case {
    int coins;
    bool unlocks;
    int left;
  };
  Game game;
  game.OpenChooser();
  game.Seconds(0.5f);  // the first page's pictures
  for (const Case c : {Case{50, true, 0}, Case{49, false, 49}, Case{120, true, 70}}) {
    SCOPED_TRACE(c.coins);
    ASSERT_EQ(game.Current<SceneChooserView>(), game.Chooser());
    game.Data().coins = c.coins;
    (*game.Data().sceneBackGroundLocked)[3] = true;
    SceneBackGround* third = game.Chooser()->_sceneBackGrounds[3];
    game.Tap(third->button);
    EXPECT_EQ(game.Builder().BackgroundIndex, 3);
    ASSERT_EQ(game.Current<UnlockSceneView>(), game.Unlock());
    UnlockSceneView* unlock = game.Unlock();
    EXPECT_EQ(unlock->_puzzlePicture->texture, third->displayImage->texture);
    EXPECT_NE(unlock->_puzzlePicture->texture, nullptr);
    EXPECT_EQ(unlock->_coinText->text, std::to_string(c.coins));
    EXPECT_EQ(unlock->_priceText->text, "50");
    EXPECT_EQ(unlock->_unlockText->text, "Unlock this scene");

    game.Tap(unlock->_unlockButton);
    game.Seconds(0.9f);
    EXPECT_EQ(game.Data().coins, c.left);
    EXPECT_EQ((*game.Data().sceneBackGroundLocked)[3], !c.unlocks);
    EXPECT_EQ(unlock->_coinText->text, std::to_string(c.left));
    if (!c.unlocks) {
      // The refusal shows on the coin counter, the price stays in view, and the sign goes.
      ASSERT_TRUE(unlock->_coinRefusal);
      EXPECT_TRUE(unlock->_coinRefusal->IsShowing());
      EXPECT_TRUE(unlock->_priceText->gameObject()->ActiveInHierarchy());
      game.Seconds(1.0f);
      EXPECT_FALSE(unlock->_coinRefusal->IsShowing());
      EXPECT_EQ(game.Current<UnlockSceneView>(), unlock);  // stays open; the child may close it
      game.Tap(unlock->_closeButton);
      EXPECT_EQ(game.Current<SceneChooserView>(), game.Chooser());
      EXPECT_TRUE(third->lockImage->gameObject()->ActiveSelf());
      continue;
    }
    // A second tap while the pop-up waits to close takes nothing more.
    game.Tap(unlock->_unlockButton);
    EXPECT_EQ(game.Data().coins, c.left);
    game.Seconds(0.3f);
    // The chooser is back, reloaded: the background has lost its padlock, the others keep theirs.
    ASSERT_EQ(game.Current<SceneChooserView>(), game.Chooser());
    EXPECT_FALSE(third->lockImage->gameObject()->ActiveSelf());
    EXPECT_TRUE(game.Chooser()->_sceneBackGrounds[4]->lockImage->gameObject()->ActiveSelf());
  }
}

TEST(UnlockScene, TheCoinCountRunsFromTheOldBalanceToTheNewInPointEightSeconds) {
  Game game;
  game.OpenChooser();
  game.Data().coins = 50;
  game.Tap(game.Chooser()->_sceneBackGrounds[1]->button);
  UnlockSceneView* unlock = game.Unlock();
  ASSERT_EQ(game.Current<UnlockSceneView>(), unlock);
  // Taps land between frames: the first step shows the old balance, then each frame moves by
  // the elapsed share of what is left (10.5 rounds to 10), reaching 0 by 0.8 s.
  game.harness.Press(Centre(unlock->_unlockButton->gameObject()));
  game.harness.Frames(1);
  game.harness.Release(Centre(unlock->_unlockButton->gameObject()));
  std::vector<std::string> shown{unlock->_coinText->text};
  for (int i = 0; i < 18; ++i) {
    game.harness.Frames(1);
    shown.push_back(unlock->_coinText->text);
  }
  EXPECT_EQ(shown.front(), "50");
  EXPECT_EQ(shown.back(), "0");
  int previous = 50, steps = 0;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const int value = std::stoi(shown[i]);
    EXPECT_LE(value, previous) << i;
    if (value != previous) steps = static_cast<int>(i);
    previous = value;
  }
  EXPECT_GT(steps, 3);                                    // a count, not a jump
  EXPECT_LE(steps, static_cast<int>(0.8f / kFrame) + 1);  // done by 0.8 s
  EXPECT_FLOAT_EQ(unlock->timer, 0.0f);
}

// [SECTION] Saved scenes

TEST(SceneChooserSaved, TheTabListsSavedScenesOldestFirstFromTheNextReady) {
  Game game;
  game.OpenChooser();
  SceneChooserView* chooser = game.Chooser();
  game.Tap(chooser->_savedButton);
  EXPECT_TRUE(chooser->_savedPanel->ActiveSelf());
  EXPECT_FALSE(chooser->_choosePanel->ActiveSelf());
  EXPECT_FLOAT_EQ(chooser->_chooseButton->rectTransform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(chooser->_savedButton->rectTransform().localScale.x, 0.9f);
  EXPECT_EQ(chooser->_savedSpawnParent->ChildCount(), 0u);

  // Two scenes saved in the builder: listed at the next opening, in the order they were saved.
  game.SaveScene(40, 30);
  game.SaveScene(50, 30);
  game.Tap(chooser->_closeButton);
  game.Tap(game.Grid()->_chooseSceneButton);
  ASSERT_EQ(game.Current<SceneChooserView>(), chooser);
  EXPECT_TRUE(chooser->_choosePanel->ActiveSelf());  // always opens on the choose tab
  game.Tap(chooser->_savedButton);
  ASSERT_EQ(chooser->_savedSpawnParent->ChildCount(), 2u);
  std::vector<SceneBackGround*> entries;
  for (std::size_t i = 0; i < 2; ++i)
    entries.push_back(chooser->_savedSpawnParent->Child(i)->GetComponent<SceneBackGround>());
  ASSERT_NE(entries[0], nullptr);
  ASSERT_NE(entries[1], nullptr);
  EXPECT_EQ(entries[0]->displayImage->texture->Width(), 40);
  EXPECT_EQ(entries[1]->displayImage->texture->Width(), 50);
  EXPECT_FALSE(entries[0]->lockImage->gameObject()->ActiveSelf());
  EXPECT_GE(game.ShortSide(entries[0]->gameObject()), 90.0f);

  // The list is kept while nothing new is saved.
  game.Tap(chooser->_closeButton);
  game.Tap(game.Grid()->_chooseSceneButton);
  game.harness.Frames(1);
  EXPECT_EQ(chooser->_savedSpawnParent->ChildCount(), 2u);

  // Tapping the newer one opens the builder on it.
  game.Tap(chooser->_savedButton);
  game.Tap(entries[1]->button);
  EXPECT_TRUE(game.Builder().IsSavedBackGroundGame);
  EXPECT_EQ(game.Builder().SavedBGIndex, 1);
  EXPECT_EQ(game.Current<LevelView>(), game.Grid());
  game.Seconds(0.2f);
  SceneBuilderUI* editor = game.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->bgTexture, GameManager::download->texSceneSaved[1]);
}

// [SECTION] Layout

TEST(SceneChooserLayout, BothPopUpsFitEveryScreenWithButtonsForSmallFingers) {
  const testui::ScreenSize sizes[] = {{1920, 1080, "16x9"}, {1440, 1080, "4x3"}, {2520, 1080, "21x9"}};
  for (const testui::ScreenSize size : sizes) {
    SCOPED_TRACE(size.name);
    Game game({size.width, size.height});
    game.OpenChooser();
    game.Seconds(0.5f);
    auto check = [&](AView* view) {
      testui::ForEachShown(view->gameObject(), [&](engine::GameObject* object) {
        if (!object->GetComponent<engine::Button>() && !object->GetComponent<engine::RawImage>()) return;
        auto c = object->Rect().WorldCorners();
        if (object->GetComponent<engine::Button>()) {
          EXPECT_GE(game.ShortSide(object), 90.0f) << object->Name();
        }
        EXPECT_GE(c[0].x, 0.0f) << object->Name();
        EXPECT_GE(c[0].y, 0.0f) << object->Name();
        EXPECT_LE(c[2].x, size.width) << object->Name();
        EXPECT_LE(c[2].y, size.height) << object->Name();
      });
    };
    check(game.Chooser());
    const char* dir = std::getenv("PB_SCREENSHOT_DIR");
    if (dir) {
      EXPECT_TRUE(game.harness.SaveScreenshot(std::string(dir) + "/scene_chooser_" + size.name + ".png"));
    }
    game.SaveScene(160, 90);
    game.Tap(game.Chooser()->_closeButton);
    game.Tap(game.Grid()->_chooseSceneButton);
    game.Tap(game.Chooser()->_savedButton);
    check(game.Chooser());
    if (dir) {
      EXPECT_TRUE(game.harness.SaveScreenshot(std::string(dir) + "/scene_chooser_saved_" + size.name + ".png"));
    }
    game.Tap(game.Chooser()->_chooseButton);
    game.Tap(game.Chooser()->_sceneBackGrounds[2]->button);
    ASSERT_EQ(game.Current<UnlockSceneView>(), game.Unlock());
    check(game.Unlock());
    if (dir) {
      EXPECT_TRUE(game.harness.SaveScreenshot(std::string(dir) + "/unlock_scene_" + size.name + ".png"));
    }
  }
}

}  // namespace
