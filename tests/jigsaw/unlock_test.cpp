/*
 * Checks the coin unlock pop-up in its hint and level variants, from opening through payment or
 * refusal to the screen that follows. The tests set the coins, open the pop-up through the view
 * manager, press a button and step frames to see what changes at once and what changes later.
 * CounterStepTest stands apart: it calls the counter's arithmetic directly and needs no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/silent_wav.h"
#include "jigsaw/reward_fixture.h"

namespace {

using testrewards::RewardTest;

class UnlockTest : public RewardTest {
 protected:
  // Variant, level and picture are set before LoadView, so they are in place when the pop-up
  // opens.
  void OpenUnlock(bool hint, int level = 3) {
    unlock->IsHintPanel = hint;
    unlock->LevelClickedIndex = level;
    unlock->LevelTexture = picture;
    GameManager::view->LoadView(UNLOCK);
    Frames(1);
  }
  // 12 wide, unlike the 8 of the default picture, so the width of the current sprite shows which
  // one was used.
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
  EXPECT_EQ(viewCanvas->sortingOrder, 1);
  unlock->Close_Clicked();
  EXPECT_EQ(viewCanvas->sortingOrder, -1);

  // The second opening needs the panels switched both ways: the first left the hint panel active,
  // so only activating the right one would fail here.
  OpenUnlock(false);
  EXPECT_FALSE(Shown(unlock->_buyHintPanel));
  EXPECT_TRUE(Shown(unlock->_buyPuzzlePanel));
  EXPECT_EQ(unlock->_priceText->text, "30");
  EXPECT_EQ(unlock->amount, 30);
}

// The boundary case: 30 coins against a price of 30 must be enough and leave 0.
TEST_F(UnlockTest, ExactPriceUnlocksTheLevelAndStartsItASecondLater) {
  StartGame();
  OpenFull(LEVEL);
  Data().coins = 30;
  // Without a locked level at the start, the later check that it is unlocked would prove nothing.
  ASSERT_TRUE(GameManager::level->IsLevelLocked(3));
  OpenUnlock(false, 3);
  unlock->_unlockButton->onClick.Invoke();
  EXPECT_EQ(Data().coins, 0);
  EXPECT_FALSE(GameManager::level->IsLevelLocked(3));
  // Nothing can be pressed while the unlock completes.
  EXPECT_FALSE(Shown(unlock->_unlockButton));
  EXPECT_FALSE(Shown(unlock->_closeButton));
  // 0.9 s after the press the pop-up is still there; two more frames make 1.1 s. Stopping on
  // either side of the second keeps the test clear of rounding in the summed frame times.
  Frames(9);
  EXPECT_EQ(unlock->_coinText->text, "0");
  EXPECT_EQ(Current(), unlock);
  Frames(2);
  EXPECT_EQ(GameManager::level->CurrentLevel, 3);
  ASSERT_TRUE(GameManager::level->CurrentSprite);
  EXPECT_EQ(GameManager::level->CurrentSprite->texture(), picture);
  EXPECT_EQ(GameManager::level->CurrentSprite->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(GameManager::level->CurrentSprite->rect().width, 12);
  // The level is already set before the slide; the game screen is checked as the current view only
  // after it.
  Slide();
  EXPECT_EQ(Current(), game);
}

TEST_F(UnlockTest, TooFewCoinsTakeNothingAndShowTheRefusalOnTheCounter) {
  struct Case {
    bool hint;
    int coins;
  };
  StartGame();
  ASSERT_TRUE(engine::Audio::EnsureOpen());
  // A clip of its own lets the count below pick the knock out from other sounds, and five seconds
  // keep it playing while it is counted.
  auto knock = engine::AudioClip::FromMemory(testaudio::SilentWav(5.0), "refusal");
  // Sized just far enough for the refusal index to exist; the other entries are null.
  GameManager::aud->sfxSound.assign(RefusalSign::kRefusalEffect + 1, nullptr);
  GameManager::aud->sfxSound[RefusalSign::kRefusalEffect] = knock;
  OpenFull(LEVEL);
  for (Case c : {Case{false, 29}, Case{false, 0}, Case{true, 14}}) {
    SCOPED_TRACE(std::string(c.hint ? "hint" : "level") + " with " + std::to_string(c.coins));
    Data().coins = c.coins;
    OpenUnlock(c.hint, 3);
    journal.clear();
    // Taken after opening and before the press, so it is the position the shake has to return to.
    const glm::vec2 rest = unlock->_coinText->gameObject()->Rect().anchoredPosition;
    unlock->_unlockButton->onClick.Invoke();
    EXPECT_EQ(Data().coins, c.coins);
    EXPECT_TRUE(GameManager::level->IsLevelLocked(3));
    // The pop-up stays with the price and both buttons; the counter shakes and is marked, and
    // the knock plays.
    EXPECT_EQ(Current(), unlock);
    EXPECT_TRUE(Shown(unlock->_unlockButton));
    EXPECT_TRUE(Shown(unlock->_closeButton));
    EXPECT_EQ(unlock->_priceText->text, c.hint ? "15" : "30");
    EXPECT_TRUE(unlock->_coinRefusal->IsShowing());
    const auto playing = std::count_if(GameManager::aud->asForAnySFX.begin(), GameManager::aud->asForAnySFX.end(),
                                       [&](auto* source) { return source->IsPlaying() && source->Clip() == knock; });
    EXPECT_EQ(playing, 1);
    // The steps add up: at 0.2 s the counter is off its place, at 0.6 s it is back while the mark
    // still shows, and at 1.3 s the mark is gone.
    Frames(2);
    EXPECT_NE(unlock->_coinText->gameObject()->Rect().anchoredPosition, rest) << "the counter shakes";
    Frames(4);
    EXPECT_EQ(unlock->_coinText->gameObject()->Rect().anchoredPosition, rest) << "and comes back to rest";
    EXPECT_TRUE(unlock->_coinRefusal->IsShowing());
    Frames(7);
    EXPECT_FALSE(unlock->_coinRefusal->IsShowing());
    EXPECT_EQ(unlock->_coinText->text, std::to_string(c.coins));
    EXPECT_TRUE(TakeJournal().empty());
    // Stops the long clip, which would otherwise be counted again after the next press.
    for (auto* source : GameManager::aud->asForAnySFX) source->Stop();

    // Closing in the middle of a refusal leaves nothing of it for the next opening.
    unlock->_unlockButton->onClick.Invoke();
    unlock->Close_Clicked();
    EXPECT_FALSE(unlock->_coinRefusal->IsShowing());
    EXPECT_EQ(unlock->_coinText->gameObject()->Rect().anchoredPosition, rest);
    for (auto* source : GameManager::aud->asForAnySFX) source->Stop();
  }
}

TEST_F(UnlockTest, HintUnlockLastsUntilTheGameScreenReloads) {
  StartGame();
  Data().difficulty = 6;
  PlayLevel(0);
  ASSERT_TRUE(GameManager::level->IsHintLocked);
  Data().coins = 20;
  OpenUnlock(true);
  unlock->Unlock_Clicked();
  // 20 coins less the hint price of 15.
  EXPECT_EQ(Data().coins, 5);
  EXPECT_FALSE(GameManager::level->IsHintLocked);
  Frames(11);
  EXPECT_EQ(Current(), game);
  EXPECT_FALSE(GameManager::level->IsHintLocked);
  // Closing during play leaves the replay and next buttons hidden.
  EXPECT_FALSE(Shown(game->_restartButton));
  EXPECT_FALSE(Shown(game->_nextButton));
}

TEST_F(UnlockTest, ClosingOverTheFinishedPuzzleBringsItBackOnlyForALevel) {
  StartGame();
  PlayLevel(0);
  // Hidden by hand, so the pieces can only be visible later because closing brought them back.
  generator->parentPuzzle->SetActive(false);
  OpenUnlock(false);
  unlock->Close_Clicked();
  EXPECT_EQ(Current(), game);
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(Shown(game->_restartButton));
  EXPECT_TRUE(Shown(game->_nextButton));

  // The level variant has just shown these buttons, so they are hidden again before the hint
  // variant is checked.
  game->EnablePostPlayButtons(false);
  OpenUnlock(true);
  unlock->Close_Clicked();
  EXPECT_FALSE(Shown(game->_restartButton));
  EXPECT_FALSE(Shown(game->_nextButton));
}

TEST_F(UnlockTest, TooFewCoinsOverTheFinishedPuzzleThenClosingBringsItBack) {
  StartGame();
  PlayLevel(0);
  generator->parentPuzzle->SetActive(false);
  Data().coins = 0;
  OpenUnlock(false);
  unlock->Unlock_Clicked();
  EXPECT_EQ(Current(), unlock);
  unlock->Close_Clicked();
  EXPECT_EQ(Current(), game);
  EXPECT_TRUE(PuzzleShown());
  EXPECT_TRUE(Shown(game->_nextButton));
}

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
    EXPECT_EQ(CounterStep(c.shown, c.target, c.timer, c.time), c.expected)
        << c.shown << "→" << c.target << " at " << c.timer;
}

}  // namespace
