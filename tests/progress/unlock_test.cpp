/*
 * Tests the pop-up that sells a level or a hint for coins. The caller sets the variant, level and
 * picture first and then opens the view; a purchase takes the coins and opens the lock at once,
 * but goes on to the game about a second later. Closing, or having too few coins, takes nothing
 * and returns to whatever lay beneath. The tests check each outcome over the level grid, during
 * play or over a finished puzzle, and the last one checks the counter arithmetic alone.
 */
#include <gtest/gtest.h>

#include "progress/reward_fixture.h"

namespace {

using testrewards::RewardTest;

class UnlockTest : public RewardTest {
 protected:
  // The fields are set before LoadView because the view reads them on opening. Level 3 is locked
  // in a fresh save, so it can be bought.
  void OpenUnlock(bool hint, int level = 3) {
    unlock->IsHintPanel = hint;
    unlock->LevelClickedIndex = level;
    unlock->LevelTexture = picture;
    GameManager::view->LoadView(UNLOCK);
    Frames(1);
  }
  // The unusual size lets the purchase test recognise a sprite that spans the whole picture by its
  // width of 12.
  std::shared_ptr<engine::Texture> picture = testrewards::Picture(12, 9);
};

TEST_F(UnlockTest, OpeningShowsTheVariantPriceCoinsAndPicture) {
  StartGame();
  Data().coins = 42;
  OpenUnlock(true);
  EXPECT_TRUE(Shown(unlock->_buyHintPanel));
  EXPECT_FALSE(Shown(unlock->_buyPuzzlePanel));
  EXPECT_EQ(unlock->_priceText->text, "15");
  EXPECT_EQ(unlock->_coinText->text, "42");
  EXPECT_EQ(unlock->_puzzlePicture->texture, picture);
  // The canvas is raised to 1 while the pop-up is open and drops to -1 on closing.
  EXPECT_EQ(viewCanvas->sortingOrder, 1);
  unlock->Close_Clicked();
  EXPECT_EQ(viewCanvas->sortingOrder, -1);

  OpenUnlock(false);
  EXPECT_FALSE(Shown(unlock->_buyHintPanel));
  EXPECT_TRUE(Shown(unlock->_buyPuzzlePanel));
  EXPECT_EQ(unlock->_priceText->text, "30");
  EXPECT_EQ(unlock->amount, 30);
}

TEST_F(UnlockTest, ExactPriceUnlocksTheLevelAndStartsItASecondLater) {
  StartGame();
  OpenFull(LEVEL);
  // Exactly the price, so the test covers the equal case: 30 coins are enough and leave 0.
  Data().coins = 30;
  ASSERT_TRUE(GameManager::level->IsLevelLocked(3));
  OpenUnlock(false, 3);
  unlock->_unlockButton->onClick.Invoke();
  EXPECT_EQ(Data().coins, 0);
  EXPECT_FALSE(GameManager::level->IsLevelLocked(3));
  // Nothing can be pressed while the unlock completes.
  EXPECT_FALSE(Shown(unlock->_unlockButton));
  EXPECT_FALSE(Shown(unlock->_closeButton));
  // At 0.9 s the counter has already run down to 0 but the pop-up is still up. Two more frames
  // pass the 1 s mark, and the level starts.
  Frames(9);
  EXPECT_EQ(unlock->_coinText->text, "0");
  EXPECT_EQ(Current(), unlock);
  Frames(2);
  EXPECT_EQ(GameManager::level->CurrentLevel, 3);
  ASSERT_TRUE(GameManager::level->CurrentSprite);
  EXPECT_EQ(GameManager::level->CurrentSprite->texture(), picture);
  EXPECT_EQ(GameManager::level->CurrentSprite->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(GameManager::level->CurrentSprite->rect().width, 12);
  Slide();
  EXPECT_EQ(Current(), game);
}

TEST_F(UnlockTest, OneCoinShortTakesNothingAndCloses) {
  StartGame();
  OpenFull(LEVEL);
  Data().coins = 29;
  OpenUnlock(false, 3);
  journal.clear();
  unlock->Unlock_Clicked();
  EXPECT_EQ(Data().coins, 29);
  EXPECT_TRUE(GameManager::level->IsLevelLocked(3));
  EXPECT_FALSE(Shown(unlock));
  // The grid beneath loads and becomes ready again when the pop-up goes, which lets it show the
  // current state.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Level.Load", "Level.Ready"}));
}

TEST_F(UnlockTest, HintUnlockLastsUntilTheGameScreenReloads) {
  StartGame();
  // Set before PlayLevel, because the hint lock is decided when the game screen loads.
  Data().difficulty = 6;
  PlayLevel(0);
  ASSERT_TRUE(GameManager::level->IsHintLocked);
  Data().coins = 20;
  OpenUnlock(true);
  unlock->Unlock_Clicked();
  EXPECT_EQ(Data().coins, 5);
  EXPECT_FALSE(GameManager::level->IsHintLocked);
  Frames(11);
  EXPECT_EQ(Current(), game);
  // The pop-up is gone and the game screen is back without a reload, so the hint that was bought
  // stays open.
  EXPECT_FALSE(GameManager::level->IsHintLocked);
  // Closing during play leaves the replay and next buttons hidden.
  EXPECT_FALSE(Shown(game->_restartButton));
  EXPECT_FALSE(Shown(game->_nextButton));
}

TEST_F(UnlockTest, ClosingOverTheFinishedPuzzleBringsItBackOnlyForALevel) {
  StartGame();
  PlayLevel(0);
  // Hidden by hand, the state in which the picker leaves a finished puzzle, so that closing has
  // something to bring back.
  generator->parentPuzzle->SetActive(false);
  OpenUnlock(false);
  unlock->Close_Clicked();
  EXPECT_EQ(Current(), game);
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(Shown(game->_restartButton));
  EXPECT_TRUE(Shown(game->_nextButton));

  // The buttons are still on from the first half; they are switched off so that the hint variant
  // is seen not to bring them back.
  game->EnablePostPlayButtons(false);
  OpenUnlock(true);
  unlock->Close_Clicked();
  EXPECT_FALSE(Shown(game->_restartButton));
  EXPECT_FALSE(Shown(game->_nextButton));
}

TEST_F(UnlockTest, TooFewCoinsOverTheFinishedPuzzleKeepItOnScreen) {
  StartGame();
  PlayLevel(0);
  generator->parentPuzzle->SetActive(false);
  // Even with nothing to spend, a failed purchase must end like a close: puzzle and buttons
  // return, and the player is not left with an empty screen.
  Data().coins = 0;
  OpenUnlock(false);
  unlock->Unlock_Clicked();
  EXPECT_EQ(Current(), game);
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(Shown(game->_nextButton));
}

// The result is shown + (target - shown) × timer / time, with the share held at 1 at most. For
// 0.75 of 2.5 s the share is 0.3 and 100 + 5 × 0.3 = 101.5 becomes 102. From 30 to 1 at half time,
// 30 - 14.5 = 15.5 becomes 16. Halves go to the even neighbour, so 102.5 becomes 102 and not 103.
TEST(CounterStepTest, MovesByTheElapsedShareAndRoundsHalvesToEven) {
  struct Case {
    int shown, target;
    float timer, time;
    int expected;
  };
  const Case cases[] = {
      {100, 105, 0.0f, 2.5f, 100},   // the first frame stays
      {100, 105, 1.25f, 2.5f, 102},  // 102.5 goes to the even neighbour
      {100, 105, 0.75f, 2.5f, 102},  // 101.5 goes to the even neighbour
      {100, 105, 9.0f, 2.5f, 105},   // the share is clamped to 1
      {30, 0, 0.4f, 0.8f, 15},       // counting down
      {30, 1, 0.4f, 0.8f, 16},       // 15.5 goes to 16
  };
  for (const Case& c : cases)
    EXPECT_EQ(CounterStep(c.shown, c.target, c.timer, c.time), c.expected) << c.shown << "→" << c.target << " at " << c.timer;
}

}  // namespace
