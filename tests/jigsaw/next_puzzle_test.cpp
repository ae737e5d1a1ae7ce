/*
 * Checks the picker that offers another level over a finished puzzle: how its index steps and
 * wraps, which picture an index shows, and where playing or closing leads. A test calls StartGame,
 * then GiveMode to fill the level and download managers, then OpenPicker, since the level count is
 * read from that data. Pictures differ in width, so a width alone tells which source and slot an
 * image came from.
 */
#include <gtest/gtest.h>

#include "jigsaw/reward_fixture.h"
#include "progress/DailyBonusManager.h"

namespace {

class NextPuzzleTest : public testrewards::RewardTest {
 protected:
  // The current mode with `builtIn` shipped pictures and `downloaded` server pictures.
  void GiveMode(EMode mode, int builtIn, int downloaded) {
    GameManager::level->CurrentMode = mode;
    auto& containers = GameManager::level->_modeContainers;
    // Makes index `mode` valid; containers after it are dropped.
    containers.resize(static_cast<std::size_t>(mode) + 1);
    containers[mode].mode = mode;
    containers[mode].LevelImages.clear();
    // Shipped pictures are 4, 5, 6... wide and downloaded ones 20, 21, 22..., so the two ranges
    // stay apart for the small counts used here.
    for (int i = 0; i < builtIn; ++i)
      containers[mode].LevelImages.emplace_back(
          engine::Sprite::Create(testrewards::Picture(4 + i, 4), glm::vec2{0.0f, 0.0f}));
    GameManager::download->texArray = {};
    for (int i = 0; i < downloaded; ++i) GameManager::download->texArray[i] = testrewards::Picture(20 + i, 4);
    GameManager::download->texArrayLength = downloaded;
  }
  // The picker over the finished puzzle of the game screen.
  void OpenPicker() {
    // Playing a level first gives `generator` a puzzle, whose parent is then switched on as the
    // finished picture that the picker covers.
    PlayLevel(0);
    generator->parentPuzzle->SetActive(true);
    GameManager::view->LoadView(NEXT_PUZZLE);
    Frames(1);
  }
  // Replaces the random starting level with a known one; the refresh must follow, as the icon,
  // texture and lock are checked for the new index.
  void ShowLevel(int level) {
    next->currentLevelIndex = level;
    next->ConfigureDisplayImage();
  }
};

TEST_F(NextPuzzleTest, StepsWrapAtBothEndsOverBuiltInAndDownloadedLevels) {
  StartGame();
  GiveMode(ANIMALS, 4, 8);
  OpenPicker();
  EXPECT_EQ(next->maxLevelIndex, 12);
  EXPECT_FALSE(PuzzleShown());
  ShowLevel(11);
  next->_nextButton->onClick.Invoke();
  EXPECT_EQ(next->currentLevelIndex, 0);
  EXPECT_EQ(next->_levelIcon->texture->Width(), 4);
  next->_previousButton->onClick.Invoke();
  EXPECT_EQ(next->currentLevelIndex, 11);
  // Level 11 less the 4 shipped ones is slot 7, and 20 + 7 = 27.
  EXPECT_EQ(next->_levelIcon->texture->Width(), 27);  // texArray slot 7
  next->_previousButton->onClick.Invoke();
  EXPECT_EQ(next->currentLevelIndex, 10);
}

TEST_F(NextPuzzleTest, StartsOnARandomLevelOfTheMode) {
  StartGame();
  GiveMode(ANIMALS, 2, 3);
  std::vector<bool> seen(5, false);
  // If draws are even and independent, 40 openings miss one of the five levels about once in 1,500
  // runs (5 × 0.8^40).
  for (int i = 0; i < 40; ++i) {
    OpenPicker();
    ASSERT_GE(next->currentLevelIndex, 0);
    ASSERT_LT(next->currentLevelIndex, 5);
    seen[next->currentLevelIndex] = true;
    next->CloseButton_Clicked();
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 5);
}

TEST_F(NextPuzzleTest, DailyModeOffersOnlyTheBonusLevels) {
  StartGame();
  GiveMode(DAILYREWARD, 0, 9);
  Data().dailyBonusNumber = 3;
  OpenPicker();
  // Nine pictures are downloaded, yet the bonus number 3 sets the count, so stepping on from index
  // 2 wraps to 0.
  EXPECT_EQ(next->maxLevelIndex, 3);
  ShowLevel(2);
  next->NextButton_Clicked();
  EXPECT_EQ(next->currentLevelIndex, 0);
  EXPECT_FALSE(next->locked);
}

TEST_F(NextPuzzleTest, DailyLevelsWhosePictureHasNotArrivedShowTheirBuiltInPicture) {
  StartGame();
  GiveMode(DAILYREWARD, 0, 1);  // only the first day's picture came from the server
  // The only entry must also serve level index 1, past the list's end; its width 7 differs from
  // the downloaded picture's 20.
  GameManager::daily->_builtInPictures = {
      LevelPicture(engine::Sprite::Create(testrewards::Picture(7, 4), glm::vec2{0.0f, 0.0f}))};
  Data().dailyBonusNumber = 2;
  OpenPicker();
  ShowLevel(0);
  EXPECT_EQ(next->_levelIcon->texture, GameManager::download->texArray[0]);
  ShowLevel(1);
  ASSERT_TRUE(next->_levelIcon->texture);
  EXPECT_EQ(next->_levelIcon->texture->Width(), 7);
}

TEST_F(NextPuzzleTest, NoLevelsAtAllNeverDividesByZero) {
  StartGame();
  GiveMode(PHOTOS, 0, 0);
  OpenPicker();
  EXPECT_EQ(next->maxLevelIndex, 0);
  // With a count of 0 there is nothing to wrap around, so both steps must leave the index at 0.
  next->NextButton_Clicked();
  next->PreviousButton_Clicked();
  EXPECT_EQ(next->currentLevelIndex, 0);
  next->PlayButton_Clicked();  // no picture: the picker stays
  EXPECT_EQ(Current(), next);
}

TEST_F(NextPuzzleTest, UnlockedLevelPlaysAtOnce) {
  StartGame();
  GiveMode(ANIMALS, 2, 3);
  OpenPicker();
  ShowLevel(0);
  ASSERT_FALSE(next->locked);
  EXPECT_FALSE(next->_lock->enabled());
  next->_playButton->onClick.Invoke();
  EXPECT_EQ(GameManager::level->CurrentLevel, 0);
  EXPECT_EQ(GameManager::level->CurrentSprite->texture(), next->texture);
  EXPECT_EQ(next->texture->Width(), 4);
  // The loading cover is up at once, while the game screen is checked as current only after the
  // slide.
  EXPECT_TRUE(Shown(game->_loading));
  Slide();
  EXPECT_EQ(Current(), game);
  EXPECT_FALSE(Shown(next));
}

TEST_F(NextPuzzleTest, LockedLevelGoesToTheUnlockPopUpAndBack) {
  StartGame();
  GiveMode(ANIMALS, 2, 3);
  OpenPicker();
  ShowLevel(3);
  ASSERT_TRUE(next->locked);
  EXPECT_TRUE(next->_lock->enabled());
  next->PlayButton_Clicked();
  EXPECT_EQ(Current(), unlock);
  EXPECT_FALSE(unlock->IsHintPanel);
  EXPECT_EQ(unlock->LevelClickedIndex, 3);
  // Level 3 less the 2 shipped ones is slot 1.
  EXPECT_EQ(unlock->_puzzlePicture->texture, GameManager::download->texArray[1]);
  unlock->Close_Clicked();
  // Closing the pop-up leads to the game screen, not back to the picker, and shows the puzzle that
  // opening the picker had hidden.
  EXPECT_EQ(Current(), game);
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(Shown(game->_restartButton));
  EXPECT_TRUE(Shown(game->_nextButton));
}

TEST_F(NextPuzzleTest, ClosingLeavesTheFinishedPuzzleWithReplayAndNext) {
  StartGame();
  GiveMode(ANIMALS, 2, 0);
  OpenPicker();
  journal.clear();
  next->_closeButton->onClick.Invoke();
  EXPECT_EQ(Current(), game);
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(Shown(game->_restartButton));
  EXPECT_TRUE(Shown(game->_nextButton));
}

}  // namespace
