/*
 * Runs the level grid with the unlock and delete screens and checks which level buttons are shown,
 * what they show and what a tap on them does. The fixture builds the screens, four built-in
 * pictures and the state in GameManager that tests and views share. A test changes that state
 * first, then opens the grid, lets frames pass and looks at the buttons. Calls to the stub screens
 * are read from a journal with entries such as "Game.Load". Whole pictures are compared by
 * pointer, and the copies drawn on the buttons by colour, because those arrive some frames later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/DownloadManager.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "jigsaw/UnlockView.h"
#include "views/DeleteView.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TexturePtr = std::shared_ptr<engine::Texture>;

// Two more than the largest set used here (4 built-in and 20 server pictures make 24), so the
// tests also see that surplus buttons stay hidden.
constexpr int kButtons = 26;
constexpr int kDifficulties = 8;

// The pointers to the three screens are filled by the builder passed to Start, so they can be used
// only after SetUp. The helpers read the live buttons each time and keep no copy of their state.
class LevelViewTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The names given to the stub screens become the first part of their journal entries: opening
    // GAME is read back as "Game.Load".
    Start({{MODE, FULL, "Mode"}, {GAME, FULL, "Game"}, {GALLERY_CAMERA, POPUP, "Camera"}},
          [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
            engine::GameObject* object = canvas.CreateChild("Level");
            grid = object->AddComponent<LevelView>();
            grid->_modeButton = AddButton(*object, "Back");
            grid->_cameraButton = AddButton(*object, "Camera");
            grid->_chooseSceneButton = AddButton(*object, "Scene");
            engine::GameObject* buttons = object->CreateChild("Buttons");
            // Buttons are pushed in order, so the index in _levelButtons is the level number, and
            // Cell(k) relies on that.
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
              // The entry keeps the image of the button's own object, the one whose sprite marks
              // the chosen difficulty.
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
    // Each container sits at the index equal to its mode's value, so a mode can index the list
    // directly, as the lines below do with FANTASY.
    GameManager::level->_modeContainers.resize(kModeCount);
    for (int i = 0; i < kModeCount; ++i) GameManager::level->_modeContainers[i].mode = static_cast<EMode>(i);
    // Built-in pictures take colours 0 to 3 and server pictures go on from 4, so in FANTASY the
    // colour number of a picture equals its level number.
    for (int i = 0; i < 4; ++i) {
      builtIn.push_back(engine::Texture::Create(8, 6));
      builtIn.back()->Fill(Colour(i));
      GameManager::level->_modeContainers[FANTASY].LevelImages.emplace_back(engine::Sprite::Create(builtIn.back()));
    }
    GameManager::level->CurrentMode = FANTASY;
    // A fresh start locks the picture packs; tests lock what they need.
    Progress(FANTASY).isLocked.assign(ModeCompletionData::kLevelCount, false);
  }

  // Puts `count` server pictures of the current mode in the download manager.
  std::vector<TexturePtr> ServerPictures(int count, bool allFetched) {
    // Slot j becomes level 4 + j in FANTASY, after the built-in pictures, but level j in PHOTOS,
    // which has none here. Calling this before OpenGrid lets the grid find the pictures on its
    // first load.
    std::vector<TexturePtr> pictures;
    for (int j = 0; j < count; ++j) {
      pictures.push_back(engine::Texture::Create(10, 7));
      pictures.back()->Fill(Colour(4 + j));
      GameManager::download->texArray[j] = pictures.back();
    }
    // The length counts slots, not loaded pictures: a test may empty a slot afterwards, and the
    // slot still keeps its level number.
    GameManager::download->texArrayLength = count;
    GameManager::download->allFetched = allFetched;
    return pictures;
  }
  void OpenGrid() {
    // Waits for the slide and one more frame, then throws the journal away, so a test reads only
    // the entries its own later steps cause.
    GameManager::view->LoadView(LEVEL);
    Slide();
    Frames(1);
    TakeJournal();
  }
  // A colour of its own for each level.
  static engine::Color32 Colour(int k) {
    // Both changing channels stay within a byte for k from 0 to 25: Colour(9) is red 90, green
    // 187, and Colour(25) is red 250, green 75. A larger k would wrap the red.
    return {static_cast<std::uint8_t>(10 * k), static_cast<std::uint8_t>(250 - 7 * k), 90, 255};
  }
  // Photos of the given colours in the image store, loaded as the photo grid loads them.
  void StorePhotos(const std::vector<engine::Color32>& colours) {
    // The store is emptied first so that the photos are numbered from 1: the second colour lands
    // in 2.png, which a test below opens by name.
    engine::Files::Delete(DownloadManager::StoreRoot());
    for (engine::Color32 colour : colours) {
      auto photo = engine::Texture::Create(26, 24);
      photo->Fill(colour);
      GameManager::download->SaveCapturedTexture(photo, PHOTOS);
    }
    GameManager::download->DownloadImagesOfFolder(PHOTOS);
  }
  // Frames with the copies being made finished before each, a second and more of them.
  void Settle() {
    // Waiting finishes the copies already asked for, and the frame after it lets the grid put a
    // few of them on buttons and ask for more. One round is not enough, because the number put up
    // per frame is limited.
    for (int i = 0; i < 12; ++i) {
      grid->WaitForThumbnails();
      Frames(1);
    }
  }
  // What the button of level k shows at its centre; nothing without its picture's copy.
  std::optional<engine::Color32> Showing(int k) {
    // The centre pixel is enough to identify a picture, since each test picture is filled with a
    // single colour.
    const TexturePtr& icon = Cell(k)._icon->texture;
    if (!icon) return std::nullopt;
    return icon->GetPixel(icon->Width() / 2, icon->Height() / 2);
  }
  bool ShowsPlaceholder(int k) {
    // A placeholder is an icon without a texture, tinted with the cell's own placeholder colour;
    // red and blue are compared.
    return !Cell(k)._icon->texture && Cell(k)._icon->color.r == Cell(k)._placeholderColor.r &&
           Cell(k)._icon->color.b == Cell(k)._placeholderColor.b;
  }
  // Returns a reference into the live progress, so assigning through it before OpenGrid sets up
  // what the grid will read.
  ModeCompletionData& Progress(EMode mode) { return GameManager::level->completionProgress.modesCompletion[mode]; }
  LevelUI& Cell(int k) { return *grid->_levelButtons[k]; }
  bool Shown(int k) { return Cell(k).gameObject()->ActiveSelf(); }
  // Goes over all 26 buttons and not just the expected ones, so a button shown by mistake also
  // makes the comparison fail.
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
  // Two separate sprites, told apart by pointer, so their equal size does not matter.
  std::shared_ptr<engine::Sprite> selected = engine::Sprite::Create(engine::Texture::Create(2, 2));
  std::shared_ptr<engine::Sprite> unselected = engine::Sprite::Create(engine::Texture::Create(2, 2));
};

TEST_F(LevelViewTest, BuiltInPicturesShowAtOnceServerPicturesOnceAllAreFetched) {
  // The pictures are already in their slots while allFetched is still false, so it is the flag,
  // not a missing picture, that keeps them hidden.
  const std::vector<TexturePtr> server = ServerPictures(20, false);
  OpenGrid();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Cell(k).picture, builtIn[k]);
  EXPECT_TRUE(grid->_waitPanel->ActiveSelf());
  // The total already counts the server pictures, 4 + 20, although only four buttons are shown.
  EXPECT_EQ(GameManager::level->TotalLevelsInCurrentMode, 24);

  GameManager::download->allFetched = true;
  // The grid is not loaded again: it has to notice the flag by itself within these 11 frames, 1.1
  // s at 0.1 s each.
  Frames(11);
  EXPECT_FALSE(grid->_waitPanel->ActiveSelf());
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Shown(k));
    EXPECT_TRUE(Cell(k)._button->interactable);
    if (k >= 4) {
      EXPECT_EQ(Cell(k).picture, server[k - 4]);
    }
  }
  EXPECT_FALSE(Shown(24));  // more buttons than levels
  EXPECT_FALSE(Shown(25));
  EXPECT_FALSE(On(Cell(0)._deleteButton));
}

TEST_F(LevelViewTest, AFailedPictureStaysHiddenAndLaterShowsItsOwnSlot) {
  const std::vector<TexturePtr> server = ServerPictures(3, true);
  // Slot 1 is level 4 + 1 = 5. Its button stays hidden and leaves a gap, and slot 2 remains level
  // 6 instead of moving up, so progress kept by level number still fits its picture.
  GameManager::download->texArray[1].reset();  // picture 2 failed
  OpenGrid();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3, 4, 6));
  EXPECT_EQ(Cell(6).picture, server[2]);

  GameManager::download->texArray[1] = server[1];
  Frames(11);
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3, 4, 5, 6));
  EXPECT_EQ(Cell(5).picture, server[1]);
  EXPECT_EQ(Cell(6).picture, server[2]);
}

TEST_F(LevelViewTest, TicksMarkCompletedLevelsAndLocksLockedOnesButNeverTheFirst) {
  Progress(FANTASY).levelCompleted[1] = true;
  // Level 0 is locked in the data on purpose: the grid must show it open all the same, while level
  // 2 shows that the lock is read at all.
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
  // The sprite covers the full 8 by 6 texture with its pivot in the corner, so the puzzle gets the
  // whole picture and not a cut-out.
  EXPECT_EQ(sprite->rect(), (engine::RectInt{0, 0, 8, 6}));
  EXPECT_EQ(sprite->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(GameManager::level->CurrentLevel, 1);

  // The move to the game screen has to finish before the grid is opened again for the locked
  // level.
  Slide();
  OpenGrid();
  const int starts = GameManager::Instance->gameLoadTimes;
  // Set to the opposite of what is expected, so the check below proves that the tap on a locked
  // level resets it.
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
  // Choice 6 lies outside the five buttons shown for age group 0. Its button is hidden but keeps
  // the highlight, so the stored choice is not changed just by opening the grid.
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
  // Called directly so that the row is worked out again for the new age group without leaving the
  // screen.
  grid->OnViewLoad();
  for (int k = 0; k < kDifficulties; ++k) EXPECT_TRUE(On(grid->_difficultyButtons[k].button));
}

TEST_F(LevelViewTest, BackReturnsToTheMenuAndEveryVisitIsCounted) {
  // The count is compared with its value before the visit, not with a fixed number. The mode menu
  // uses the same counter to choose between the rate request and the promotion.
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
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(Cell(k).picture);
    EXPECT_FALSE(Cell(k)._icon->texture);
  }
}

TEST_F(LevelViewTest, PhotosShowAsTheyLoadAndAnEmptyAlbumOpensTheImport) {
  GameManager::level->CurrentMode = PHOTOS;
  OpenGrid();
  EXPECT_TRUE(On(grid->_cameraButton));
  EXPECT_THAT(ShownLevels(), IsEmpty());
  // The slide takes 0.8 s and OpenGrid adds one frame of 0.1 s, so four more frames reach the 1.3
  // s at which an empty album opens the import.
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
  // Two more seconds carry the clock well past 1.3 s, so an import still pending from the grid
  // that was left would show up here.
  Frames(20);
  // The journal is not empty here, because the visits to the mode screen write entries too, so
  // only the import is ruled out.
  for (const std::string& entry : TakeJournal()) EXPECT_NE(entry, "Camera.Load");

  // Here allFetched is false as well, yet the photos appear: unlike server pictures they do not
  // wait for the whole set.
  const std::vector<TexturePtr> photos = ServerPictures(2, false);
  OpenGrid();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1));
  EXPECT_EQ(Cell(1).picture, photos[1]);
  EXPECT_TRUE(On(Cell(1)._deleteButton));
  Frames(20);
  EXPECT_THAT(TakeJournal(), IsEmpty());  // there are photos: no import
}

TEST_F(LevelViewTest, DeletingAPhotoMovesTheLaterOnesAndTheirTicksDown) {
  GameManager::level->CurrentMode = PHOTOS;
  const std::vector<TexturePtr> photos = ServerPictures(5, true);
  // The tick belongs to photo 3, which becomes photo 2 once photo 1 is gone, so the tick must end
  // up on button 2.
  Progress(PHOTOS).levelCompleted[3] = true;
  OpenGrid();
  Cell(1)._deleteButton->onClick.Invoke();
  EXPECT_EQ(GameManager::view->CurrentView(), deleter);
  EXPECT_EQ(deleter->LevelToDelete, 1);
  EXPECT_EQ(deleter->_deleteText->text, GameManager::local->GetLocalizedValue("delete") + "?");

  deleter->Yes_Clicked();
  Frames(12);
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(Cell(0).picture, photos[0]);
  // Buttons from the deleted position on take the next photo: button 1 now has photos[2], and
  // button 3 has photos[4].
  for (int k = 1; k < 4; ++k) EXPECT_EQ(Cell(k).picture, photos[k + 1]);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(On(Cell(k)._tick), k == 2);
}

TEST_F(LevelViewTest, CopiesComeForTheNearPagesOnlyAFewAFrameWithThePlaceholderBefore) {
  // With 24 levels this gives five pages, 0 to 4, the last holding only levels 20 to 23. It is set
  // before the grid opens, so the first requests already use it.
  grid->levelsPerPage = 5;
  const std::vector<TexturePtr> server = ServerPictures(20, true);
  OpenGrid();
  ASSERT_EQ(ShownLevels().size(), 24u);
  for (int k : ShownLevels()) EXPECT_TRUE(ShowsPlaceholder(k)) << k;
  EXPECT_EQ(grid->PendingThumbnails(), 10);  // the first page and the next

  // Finishing the copies does not put them on the buttons; that happens in the next frame, and
  // only for kThumbnailsPerFrame of them.
  grid->WaitForThumbnails();
  Frames(1);
  int put = 0;
  for (int k = 0; k < 24; ++k) put += Showing(k).has_value();
  EXPECT_EQ(put, LevelView::kThumbnailsPerFrame);
  for (int k = 0; k < LevelView::kThumbnailsPerFrame; ++k) EXPECT_EQ(Showing(k), Colour(k)) << "the current page first";

  Settle();
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    if (k < 10) {
      EXPECT_EQ(Showing(k), Colour(k));
    } else {
      EXPECT_TRUE(ShowsPlaceholder(k));
      EXPECT_FALSE(Cell(k).thumbnail);
    }
  }
  // Turning to the fourth page brings its copies and its neighbours'.
  grid->ShowPage(3);
  // Pages count from 0, so page 3 is levels 15 to 19. With pages 2 and 4 beside it, levels 10 to
  // 23 must now have their copies.
  Settle();
  for (int k = 10; k < 24; ++k) EXPECT_EQ(Showing(k), Colour(k)) << k;
  EXPECT_EQ(Cell(5).picture, server[1]);  // the picture played stays the whole one
}

TEST_F(LevelViewTest, APictureThatCannotBeReadKeepsThePlaceholderLogsALineAndStartsNothing) {
  GameManager::level->CurrentMode = PHOTOS;
  StorePhotos({Colour(0), Colour(1), Colour(2)});
  // The second photo's data cut off behind a sound header (the grid lists it, its pixels fail).
  const std::string second = DownloadManager::ModeFolder(PHOTOS) + "2.png";
  std::vector<std::uint8_t> bytes = *engine::Files::ReadBytes(second);
  // A PNG's signature (8 bytes) and header chunk (25 bytes) end at byte 33, so 60 bytes keep the
  // size readable while the pixel data is cut short.
  bytes.resize(60);
  ASSERT_TRUE(engine::Files::WriteBytes(second, bytes));
  // StorePhotos has already loaded the folder, so it is loaded again to take in the shortened
  // file.
  GameManager::download->DownloadImagesOfFolder(PHOTOS);
  engine::LogCapture log;
  OpenGrid();
  Settle();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2));
  EXPECT_EQ(Showing(0), Colour(0));
  EXPECT_EQ(Showing(2), Colour(2));
  EXPECT_TRUE(ShowsPlaceholder(1));
  // The log counts levels from 0, so level 1 is the photo in 2.png.
  EXPECT_TRUE(log.Contains("the picture of level 1 cannot be read"));

  TakeJournal();
  Cell(1)._button->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), IsEmpty());
  EXPECT_FALSE(GameManager::level->CurrentSprite);
  // The next photo still starts normally, so one unreadable picture does not block the others.
  Cell(2)._button->onClick.Invoke();
  EXPECT_THAT(TakeJournal(), ElementsAre("Game.Load"));
  ASSERT_TRUE(GameManager::level->CurrentSprite);
  EXPECT_EQ(GameManager::level->CurrentSprite->texture()->GetPixel(300, 300), Colour(2));
}

TEST_F(LevelViewTest, PhotosDeletedOrAddedWhileTheirCopiesAreMadeShowTheirOwnPictures) {
  GameManager::level->CurrentMode = PHOTOS;
  StorePhotos({Colour(0), Colour(1), Colour(2), Colour(3), Colour(4)});
  OpenGrid();  // the copies are asked for, none is handed on yet
  // Without copies still in the making the test would prove nothing, so it stops here if none are
  // pending.
  ASSERT_GT(grid->PendingThumbnails(), 0);
  Cell(1)._deleteButton->onClick.Invoke();
  deleter->Yes_Clicked();  // photos 3 to 5 are renamed 2 to 4 on disk
  auto added = engine::Texture::Create(26, 24);
  added->Fill(Colour(9));
  GameManager::download->SaveCapturedTexture(added, PHOTOS);
  GameManager::download->DownloadImagesOfFolder(PHOTOS);
  Settle();
  EXPECT_THAT(ShownLevels(), ElementsAre(0, 1, 2, 3, 4));
  // The colours 0 to 4 lose 1 and gain 9 at the end. A copy matched only by its number or file
  // name could put the deleted photo's colour, or a neighbour's, on button 1.
  const int expected[] = {0, 2, 3, 4, 9};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Showing(k), Colour(expected[k])) << k;
}

}  // namespace
