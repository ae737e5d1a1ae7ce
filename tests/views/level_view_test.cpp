#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "jigsaw/UnlockView.h"
#include "views/DeleteView.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr int kButtons = 26;
constexpr int kDifficulties = 8;

class LevelViewTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{MODE, FULL, "Mode"}, {GAME, FULL, "Game"}, {GALLERY_CAMERA, POPUP, "Camera"}},
          [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
            engine::GameObject* object = canvas.CreateChild("Level");
            grid = object->AddComponent<LevelView>();
            grid->_modeButton = AddButton(*object, "Back");
            grid->_cameraButton = AddButton(*object, "Camera");
            grid->_chooseSceneButton = AddButton(*object, "Scene");
            engine::GameObject* buttons = object->CreateChild("Buttons");
            for (int k = 0; k < kButtons; ++k) {
              engine::GameObject* cell = buttons->CreateChild("Level" + std::to_string(k));
              auto* level = cell->AddComponent<LevelUI>();
              level->_icon = cell->CreateChild("Icon")->AddComponent<engine::RawImage>();
              level->_button = cell->AddComponent<engine::Button>();
              level->_tick = cell->CreateChild("Tick")->AddComponent<engine::Image>();
              level->_lockIcon = cell->CreateChild("Lock")->AddComponent<engine::Image>();
              level->_deleteButton = AddButton(*cell, "Delete");
              grid->_levelButtons.push_back(level);
            }
            for (int k = 0; k < kDifficulties; ++k) {
              engine::Button* button = AddButton(*object, "Difficulty" + std::to_string(k));
              grid->_difficultyButtons.push_back({button, button->gameObject()->GetComponent<engine::Image>()});
            }
            grid->_selectedDifficulty = selected;
            grid->_notSelecetedDifficulty = unselected;
            grid->_coinText = AddText(*object, "Coins");
            grid->_waitPanel = object->CreateChild("Wait");
            grid->_waitText = AddText(*grid->_waitPanel, "WaitText");
            screens.push_back(grid);

            engine::GameObject* unlockObject = canvas.CreateChild("Unlock");
            unlock = unlockObject->AddComponent<UnlockView>();
            screens.push_back(unlock);

            engine::GameObject* deleteObject = canvas.CreateChild("Delete");
            deleter = deleteObject->AddComponent<DeleteView>();
            deleter->_deleteText = AddText(*deleteObject, "Text");
            screens.push_back(deleter);
          });
    GameManager::local->LoadLocalizedText("english.json");
    GameManager::level->_modeContainers.resize(kModeCount);
    for (int i = 0; i < kModeCount; ++i) GameManager::level->_modeContainers[i].mode = static_cast<EMode>(i);
    for (int i = 0; i < 4; ++i) {
      builtIn.push_back(engine::Texture::Create(8, 6));
      GameManager::level->_modeContainers[FANTASY].LevelImages.emplace_back(engine::Sprite::Create(builtIn.back()));
    }
    GameManager::level->CurrentMode = FANTASY;
    // A fresh start locks the picture packs; tests lock what they need.
    Progress(FANTASY).isLocked.assign(ModeCompletionData::kLevelCount, false);
  }

  // Puts `count` server pictures of the current mode in the download manager.
  std::vector<TexturePtr> ServerPictures(int count, bool allFetched) {
    std::vector<TexturePtr> pictures;
    for (int j = 0; j < count; ++j) {
      pictures.push_back(engine::Texture::Create(10, 7));
      GameManager::download->texArray[j] = pictures.back();
    }
    GameManager::download->texArrayLength = count;
    GameManager::download->allFetched = allFetched;
    return pictures;
  }
  void OpenGrid() {
    GameManager::view->LoadView(LEVEL);
    Slide();
    Frames(1);
    TakeJournal();
  }
  ModeCompletionData& Progress(EMode mode) { return GameManager::level->completionProgress.modesCompletion[mode]; }
  LevelUI& Cell(int k) { return *grid->_levelButtons[k]; }
  bool Shown(int k) { return Cell(k).gameObject()->ActiveSelf(); }
  std::vector<int> ShownLevels() {
    std::vector<int> shown;
    for (int k = 0; k < kButtons; ++k)
      if (Shown(k)) shown.push_back(k);
    return shown;
  }
  static bool On(const engine::Behaviour* c) { return c->gameObject()->ActiveSelf(); }

  LevelView* grid = nullptr;
  UnlockView* unlock = nullptr;
  DeleteView* deleter = nullptr;
  std::vector<TexturePtr> builtIn;
  std::shared_ptr<engine::Sprite> selected = engine::Sprite::Create(engine::Texture::Create(2, 2));
  std::shared_ptr<engine::Sprite> unselected = engine::Sprite::Create(engine::Texture::Create(2, 2));
};

TEST_F(LevelViewTest, BuiltInPicturesShowAtOnceServerPicturesOnceAllAreFetched) {
  const std::vector<TexturePtr> server = ServerPictures(20, false);
  OpenGrid();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Cell(k)._icon->texture, builtIn[k]);
  EXPECT_TRUE(grid->_waitPanel->ActiveSelf());
  EXPECT_EQ(GameManager::level->TotalLevelsInCurrentMode, 24);

  GameManager::download->allFetched = true;
  Frames(11);
  EXPECT_FALSE(grid->_waitPanel->ActiveSelf());
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Shown(k));
    EXPECT_TRUE(Cell(k)._button->interactable);
    if (k >= 4) { EXPECT_EQ(Cell(k)._icon->texture, server[k - 4]); }
  }
  EXPECT_FALSE(Shown(24));  // more buttons than levels
  EXPECT_FALSE(Shown(25));
  EXPECT_FALSE(On(Cell(0)._deleteButton));
}

TEST_F(LevelViewTest, AFailedPictureStaysHiddenAndLaterShowsItsOwnSlot) {
  const std::vector<TexturePtr> server = ServerPictures(3, true);
  GameManager::download->texArray[1].reset();  // picture 2 failed
  OpenGrid();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3, 4, 6));
  EXPECT_EQ(Cell(6)._icon->texture, server[2]);

  GameManager::download->texArray[1] = server[1];
  Frames(11);
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
  EXPECT_EQ(Cell(5)._icon->texture, server[1]);
  EXPECT_EQ(Cell(6)._icon->texture, server[2]);
}

TEST_F(LevelViewTest, TicksMarkCompletedLevelsAndLocksLockedOnesButNeverTheFirst) {
  Progress(FANTASY).levelCompleted[1] = true;
  Progress(FANTASY).isLocked[0] = true;
  Progress(FANTASY).isLocked[2] = true;
  OpenGrid();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(On(Cell(k)._tick), k == 1);
    EXPECT_EQ(On(Cell(k)._lockIcon), k == 2);
    EXPECT_EQ(Cell(k).isLocked, k == 2);
  }
}

TEST_F(LevelViewTest, AFreeLevelStartsWithTheWholePictureALockedOneOpensTheUnlock) {
  Progress(FANTASY).isLocked[2] = true;
  OpenGrid();
  Cell(1)._button->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Game.Load"));
  const std::shared_ptr<engine::Sprite>& sprite = GameManager::level->CurrentSprite;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), builtIn[1]);
  EXPECT_EQ(sprite->rect(), (engine::RectInt{0, 0, 8, 6}));
  EXPECT_EQ(sprite->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(GameManager::level->CurrentLevel, 1);

  Slide();
  OpenGrid();
  const int starts = GameManager::Instance->gameLoadTimes;
  unlock->IsHintPanel = true;
  Cell(2)._button->onClick.Invoke();
  EXPECT_EQ(GameManager::view->CurrentView(), unlock);
  EXPECT_EQ(unlock->LevelTexture, builtIn[2]);
  EXPECT_EQ(unlock->LevelClickedIndex, 2);
  EXPECT_FALSE(unlock->IsHintPanel);
  EXPECT_EQ(GameManager::Instance->gameLoadTimes, starts);
}

TEST_F(LevelViewTest, DifficultyRowFollowsTheAgeGroupAndKeepsTheChoiceHighlighted) {
  Data().age_group = 0;
  Data().difficulty = 6;
  OpenGrid();
  for (int k = 0; k < kDifficulties; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(On(grid->_difficultyButtons[k].button), k < 5);
    EXPECT_EQ(grid->_difficultyButtons[k].image->sprite, k == 6 ? selected : unselected);
  }
  grid->_difficultyButtons[2].button->onClick.Invoke();
  EXPECT_EQ(Data().difficulty, 2);
  EXPECT_EQ(grid->_difficultyButtons[2].image->sprite, selected);
  EXPECT_EQ(grid->_difficultyButtons[6].image->sprite, unselected);

  Data().age_group = 1;
  grid->OnViewLoad();
  for (int k = 0; k < kDifficulties; ++k) EXPECT_TRUE(On(grid->_difficultyButtons[k].button));
}

TEST_F(LevelViewTest, BackReturnsToTheMenuAndEveryVisitIsCounted) {
  const int visits = GameManager::Instance->levelLoadTimes;
  Data().coins = 321;
  OpenGrid();
  EXPECT_EQ(GameManager::Instance->levelLoadTimes, visits + 1);
  EXPECT_EQ(grid->_coinText->text, "321");
  EXPECT_FALSE(On(grid->_cameraButton));
  EXPECT_FALSE(On(grid->_chooseSceneButton));
  grid->_modeButton->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Load"));
  Slide();
  // Leaving the history drops every picture.
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Cell(k)._icon->texture);
}

TEST_F(LevelViewTest, PhotosShowAsTheyLoadAndAnEmptyAlbumOpensTheImport) {
  GameManager::level->CurrentMode = PHOTOS;
  OpenGrid();
  EXPECT_TRUE(On(grid->_cameraButton));
  EXPECT_THAT(ShownLevels(), IsEmpty());
  Frames(4);  // 1.3 s after the grid was shown
  EXPECT_THAT(TakeJournal(), ElementsAre("Camera.Load", "Camera.Ready"));
  GameManager::view->RemovePopUpView(false);

  // Leaving within 1.3 s opens nothing.
  GameManager::view->LoadView(MODE);
  Slide();
  GameManager::view->LoadView(LEVEL);
  Slide();
  Frames(2);  // 1 s after the grid was shown
  GameManager::view->LoadView(MODE);
  Frames(20);
  for (const std::string& entry : TakeJournal()) EXPECT_NE(entry, "Camera.Load");

  const std::vector<TexturePtr> photos = ServerPictures(2, false);
  OpenGrid();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1));
  EXPECT_EQ(Cell(1)._icon->texture, photos[1]);
  EXPECT_TRUE(On(Cell(1)._deleteButton));
  Frames(20);
  EXPECT_THAT(TakeJournal(), IsEmpty());  // there are photos: no import
}

TEST_F(LevelViewTest, DeletingAPhotoMovesTheLaterOnesAndTheirTicksDown) {
  GameManager::level->CurrentMode = PHOTOS;
  const std::vector<TexturePtr> photos = ServerPictures(5, true);
  Progress(PHOTOS).levelCompleted[3] = true;
  OpenGrid();
  Cell(1)._deleteButton->onClick.Invoke();
  EXPECT_EQ(GameManager::view->CurrentView(), deleter);
  EXPECT_EQ(deleter->LevelToDelete, 1);
  EXPECT_EQ(deleter->_deleteText->text, GameManager::local->GetLocalizedValue("delete") + "?");

  deleter->Yes_Clicked();
  Frames(12);
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(Cell(0)._icon->texture, photos[0]);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(Cell(k)._icon->texture, photos[k + 1]);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(On(Cell(k)._tick), k == 2);
}

}  // namespace
