/*
 * Checks the reward pop-up shown after a level: the coins it pays, the count-up and flight
 * animations, and the hand-over to the next-puzzle picker. Time advances in frames of 0.1 s, so
 * each expected frame number is a delay in seconds times ten. The saved balance changes as soon as
 * the pop-up opens, while the text and the flying coins only catch up after the collect tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/RectTransform.h"
#include "jigsaw/reward_fixture.h"

namespace {

class GameEndTest : public testrewards::RewardTest {
 protected:
  // The balance is set after the level is played and before the view loads, because opening the
  // view adds the 5 coins: 100 becomes 105.
  void OpenReward(int coins) {
    PlayLevel(0);
    Data().coins = coins;
    GameManager::view->LoadView(GAME_END);
    Frames(1);
  }
  int Counted() const { return std::stoi(end->_coinText->text); }
  static glm::vec2 At(const engine::RectTransform* rect) { return glm::vec2(rect->WorldPosition()); }
  glm::vec2 Box() const { return At(end->initialPosition); }
  glm::vec2 Counter() const { return At(end->finalPosition); }
};

TEST_F(GameEndTest, PaysOnOpeningAndCountsUpAfterTheCollectTap) {
  StartGame();
  OpenReward(100);
  EXPECT_EQ(end->_coinText->text, "100");
  EXPECT_EQ(Data().coins, 105);
  EXPECT_FALSE(PuzzleShown());
  EXPECT_EQ(At(end->_dinoPiece), Box());

  end->_collectButton->onClick.Invoke();
  EXPECT_FALSE(end->_collectButton->interactable);
  Frames(9);  // the count-up waits 1 s
  EXPECT_EQ(Counted(), 100);
  int last = 100;
  // Frames 10 to 28 after the tap, up to 2.8 s, stay short of the picker at 3 s.
  for (int frame = 0; frame < 19; ++frame) {
    Frames(1);
    EXPECT_GE(Counted(), last);
    EXPECT_LE(Counted(), 105);
    last = Counted();
  }
  EXPECT_GT(last, 100);
  EXPECT_EQ(Current(), end);
  // 3 s after the tap the picker takes over and the count-up stops with the pop-up.
  Frames(2);
  EXPECT_EQ(Current(), next);
  EXPECT_FALSE(Shown(end));
  EXPECT_EQ(Data().coins, 105);
}

TEST_F(GameEndTest, CoinsLeaveOneAfterAnotherAndThePieceFliesThroughItsMidPoint) {
  StartGame();
  OpenReward(0);
  for (engine::RectTransform* coin : end->coins) EXPECT_EQ(At(coin), Box());
  end->Collect_Clicked();
  // Coin i leaves 1.0 + 0.2 i s after the tap and lands 0.85 s later.
  std::vector<int> leftAt(5, -1), landedAt(5, -1);
  int dinoAtMid = -1;
  for (int frame = 1; frame <= 32; ++frame) {
    Frames(1);
    for (int i = 0; i < 5; ++i) {
      const glm::vec2 at = At(end->coins[static_cast<std::size_t>(i)]);
      // -1 means not seen yet, so only the first matching frame is kept.
      if (leftAt[i] < 0 && at != Box()) leftAt[i] = frame;
      if (landedAt[i] < 0 && glm::distance(at, Counter()) < 0.5f) landedAt[i] = frame;
    }
    if (dinoAtMid < 0 && glm::distance(At(end->_dinoPiece), At(end->_dinoPieceMidPos)) < 0.5f) dinoAtMid = frame;
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("coin " + std::to_string(i));
    // Frames of 0.1 s: a coin moves in the frame that ends its delay or the next one...
    EXPECT_GE(leftAt[i], 10 + 2 * i);
    // Coin 2, for example, leaves in frame 14 or 15 and lands near 22.5, so in 22 or 23.
    EXPECT_LE(leftAt[i], 11 + 2 * i);
    // ...and is home 0.85 s later, within a frame.
    EXPECT_NEAR(landedAt[i], 10 + 2 * i + 8.5, 1.0);
  }
  EXPECT_NEAR(dinoAtMid, 20, 1);
  EXPECT_LT(glm::distance(At(end->_dinoPiece), At(end->_dinoPieceEndPos)), 0.5f);
}

TEST_F(GameEndTest, OnlyTheFirstCompletionOfAPictureLevelPays) {
  StartGame();
  GameManager::level->CurrentMode = ANIMALS;
  PlayLevel(0);
  Data().coins = 10;
  GameManager::level->MissionComplete();
  // 2.1 s, enough for the view that follows completion to open.
  Frames(21);
  EXPECT_EQ(Current(), end);
  EXPECT_EQ(Data().coins, 15);

  end->Collect_Clicked();
  Frames(31);
  ASSERT_EQ(Current(), next);
  next->CloseButton_Clicked();
  GameManager::level->MissionComplete();  // the same level again
  Frames(21);
  // A repeated level skips the reward and goes straight to the picker.
  EXPECT_EQ(Current(), next);
  EXPECT_EQ(Data().coins, 15);

  next->CloseButton_Clicked();
  // This level was not completed earlier in the test, yet in PHOTOS mode it pays nothing either.
  GameManager::level->CurrentMode = PHOTOS;
  GameManager::level->CurrentLevel = 1;
  GameManager::level->MissionComplete();
  Frames(21);
  EXPECT_EQ(Current(), next);
  EXPECT_EQ(Data().coins, 15);
}

}  // namespace
