// A difference level through the real interface scene: the grid lists the shipped pairs and
// then the server's, a level plays its own pair, the last find ends it, a paid hint rings a
// difference. The server pairs are put in the content client's slots, as its loader leaves them.
#include <gtest/gtest.h>

#include <memory>

#include "app/Catalogues.h"
#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "app/SpotScene.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameView.h"
#include "jigsaw/NextPuzzleView.h"
#include "jigsaw/UnlockView.h"
#include "progress/LevelManager.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/Differentiator.h"
#include "spotdiff/MadePairStore.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"

namespace {

constexpr float kFrame = 0.05f;

glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A grey picture of half the shipped size and its copy with a red square at (x, y) (picture
// pixels from the bottom-left, 40 px a side).
DifferenceImages::TextureHolder HalfSizePair(int x, int y) {
  auto first = engine::Texture::Create(450, 350);
  first->Fill({128, 128, 128, 255});
  auto second = first->Clone();
  for (int py = y; py < y + 40; ++py)
    for (int px = x; px < x + 40; ++px) second->SetPixel(px, py, {220, 30, 30, 255});
  return {first, second};
}

class SpotLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Files::Delete(DataManager::SaveFilePath());
    {
      engine::ScopedLogEcho quietLog;
      app::Settings settings = app::Settings::Load();
      settings.Set("contentServerBaseUrl", "");
      ui = std::make_unique<app::Interface>(harness->world(), settings, glm::ivec2{1920, 1080});
    }
    builtIn = static_cast<int>(app::LoadPicturePairs().size());
    ASSERT_GT(builtIn, 0);
    Seconds(6.5f);  // the splash, then the landing page

    // Two server pairs; the second one's "b" never arrived.
    DownloadManager& download = *GameManager::download;
    serverPair = HalfSizePair(300, 200);
    download.texArray[0] = serverPair.first;
    download.texArrayDifference[0] = serverPair.second;
    download.texArray[1] = HalfSizePair(100, 100).first;
    download.texArrayLength = 2;
    download.allFetched = true;
    GameManager::level->CurrentMode = DIFFERENCE;
    GameManager::view->LoadView(LEVEL);
    Seconds(2.0f);
    grid = dynamic_cast<LevelView*>(GameManager::view->CurrentView());
    ASSERT_NE(grid, nullptr);
  }
  void TearDown() override {
    ui.reset();
    harness.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  void Seconds(float seconds) { harness->Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  void Tap(engine::GameObject* object) { harness->Tap(Centre(object)); }
  bool Shown(int level) const { return grid->_levelButtons[level]->gameObject()->ActiveSelf(); }

  // Taps level k in the grid and waits for its board.
  DifferenceImages* Play(int level) {
    Tap(grid->_levelButtons[level]->Btn()->gameObject());
    Seconds(4.0f);  // the game screen slides in, its scene loads two seconds later
    return Board();
  }
  DifferenceImages* Board() const {
    engine::Scene* scene = harness->world().GetScene("Spot");
    if (!scene) return nullptr;
    return scene->Root().GetComponentInChildren<DifferenceImages>();
  }
  // Taps picture 1 where the detector's next difference can be found.
  void TapDifference(DifferenceImages* board, std::size_t which = 0) {
    const auto pending = board->Differentiator()->PendingRegions();
    ASSERT_LT(which, pending.size());
    harness->Tap(board->PictureToScreen(1, pending[which].tapX, pending[which].tapY));
    harness->Frames(1);  // markers taken away are gone at the end of the frame
  }
  std::size_t Named(DifferenceImages* board, const std::string& name) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < board->_circleParent->ChildCount(); ++i)
      n += board->_circleParent->Child(i)->Name() == name;
    return n;
  }

  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  std::unique_ptr<engine::Harness> harness = std::make_unique<engine::Harness>(1920, 1080, kFrame);
  std::unique_ptr<app::Interface> ui;
  int builtIn = 0;
  DifferenceImages::TextureHolder serverPair;
  LevelView* grid = nullptr;
};

TEST_F(SpotLevelTest, ServerPairsFollowTheShippedOnesAndPlayResampledToTheirSize) {
  for (int k = 0; k < builtIn; ++k) {
    ASSERT_TRUE(Shown(k)) << k;
    EXPECT_FALSE(grid->_levelButtons[k]->IsLocked()) << k;
    EXPECT_NE(grid->_levelButtons[k]->picture, nullptr) << k;
  }
  ASSERT_TRUE(Shown(builtIn));
  EXPECT_EQ(grid->_levelButtons[builtIn]->picture, serverPair.first);
  EXPECT_FALSE(Shown(builtIn + 1)) << "a pair without its second picture is not offered";
  for (const DifficultyButton& difficulty : grid->_difficultyButtons)
    EXPECT_FALSE(difficulty.button->gameObject()->ActiveSelf());

  DifferenceImages* board = Play(builtIn);
  ASSERT_NE(board, nullptr);
  const glm::ivec2 size = app::SpotSceneSettings{.pairs = app::LoadPicturePairs()}.PairSize();
  EXPECT_EQ(board->_image1->texture->Width(), size.x);
  EXPECT_EQ(board->_image2->texture->Height(), size.y);
  // The square, doubled with the picture, is the one difference: one segment, found by a tap
  // at twice its place.
  EXPECT_EQ(board->_progressBarImages.size(), 1u);
  const auto pending = board->Differentiator()->PendingRegions();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_NEAR(pending[0].circle.centerX, 2 * 320, 2 * 7);
  EXPECT_NEAR(pending[0].circle.centerY, 2 * 220, 2 * 7);
}

TEST_F(SpotLevelTest, LastFindEndsTheLevelRecordsItAndOpensThePickerOverDifferenceLevels) {
  DifferenceImages* board = Play(0);
  ASSERT_NE(board, nullptr);
  const std::size_t total = board->Differentiator()->PendingRegions().size();
  ASSERT_GE(total, 2u);
  const int coins = GameManager::data->gameData.coins;
  for (std::size_t i = 0; i + 1 < total; ++i) TapDifference(board);
  EXPECT_FALSE(board->levelFinished) << "one difference is still to find";
  EXPECT_FALSE(GameManager::level->GetLevelCompleted(0));

  TapDifference(board);
  EXPECT_TRUE(board->levelFinished);
  EXPECT_TRUE(GameManager::level->GetLevelCompleted(0));
  // Taps after the end do nothing.
  const std::size_t markers = board->_circleParent->ChildCount();
  harness->Tap(board->PictureToScreen(1, 20, 20));
  EXPECT_EQ(board->_circleParent->ChildCount(), markers);
  EXPECT_EQ(board->currentLives, 3);

  Seconds(1.5f);
  EXPECT_NE(GameManager::view->CurrentView()->View(), NEXT_PUZZLE) << "the picker waits 2 s";
  Seconds(1.0f);
  auto* picker = dynamic_cast<NextPuzzleView*>(GameManager::view->CurrentView());
  ASSERT_NE(picker, nullptr) << "no coin reward for a difference level";
  EXPECT_EQ(picker->maxLevelIndex, builtIn + 2);
  EXPECT_EQ(GameManager::data->gameData.coins, coins);
}

TEST_F(SpotLevelTest, PaidHintRingsADifferenceOnBothPicturesUntilItIsFound) {
  DifferenceImages* board = Play(0);
  ASSERT_NE(board, nullptr);
  auto* game = GameManager::view->GetView<GameView>(GAME);
  auto* unlock = GameManager::view->GetView<UnlockView>(UNLOCK);
  ASSERT_TRUE(game && unlock);

  // Without the coins nothing is bought and nothing is ringed: the pop-up stays.
  GameManager::data->gameData.coins = unlock->_hintAmount - 1;
  Tap(game->_hintButton->gameObject());
  Seconds(1.0f);
  ASSERT_EQ(GameManager::view->CurrentView(), unlock);
  Tap(unlock->_unlockButton->gameObject());
  Seconds(1.5f);
  EXPECT_EQ(GameManager::view->CurrentView(), unlock);
  EXPECT_EQ(Named(board, "Hint"), 0u);
  EXPECT_EQ(GameManager::data->gameData.coins, unlock->_hintAmount - 1);

  GameManager::data->gameData.coins = unlock->_hintAmount + 3;
  Tap(unlock->_unlockButton->gameObject());
  Seconds(1.5f);
  EXPECT_EQ(GameManager::view->CurrentView(), game);
  ASSERT_EQ(Board(), board) << "the board plays on under the closed pop-up";
  EXPECT_EQ(GameManager::data->gameData.coins, 3);
  ASSERT_EQ(board->HintedDifferences().size(), 1u);
  EXPECT_EQ(Named(board, "Hint"), 2u) << "one ring on each picture";
  const auto pending = board->Differentiator()->PendingRegions();
  EXPECT_EQ(board->HintedDifferences()[0], glm::ivec2(pending[0].seedX, pending[0].seedY));

  // Another difference found leaves the ring; the ringed one found takes it away.
  TapDifference(board, 1);
  EXPECT_EQ(Named(board, "Hint"), 2u);
  TapDifference(board, 0);
  EXPECT_EQ(Named(board, "Hint"), 0u);
  EXPECT_TRUE(board->HintedDifferences().empty());

  // Once every difference left is ringed, a hint has nothing to show: it is refused with the
  // sign on the button, and nothing is offered or taken.
  const std::size_t left = board->Differentiator()->PendingRegions().size();
  ASSERT_GT(left, 0u);
  GameManager::data->gameData.coins = unlock->_hintAmount * static_cast<std::int32_t>(left) + 7;
  for (std::size_t k = 0; k < left; ++k) {
    Tap(game->_hintButton->gameObject());
    Seconds(1.0f);
    ASSERT_EQ(GameManager::view->CurrentView(), unlock) << k;
    Tap(unlock->_unlockButton->gameObject());
    Seconds(1.5f);
    ASSERT_EQ(GameManager::view->CurrentView(), game) << k;
  }
  EXPECT_EQ(board->HintedDifferences().size(), left);
  EXPECT_EQ(GameManager::data->gameData.coins, 7);
  ASSERT_NE(game->_hintRefusal, nullptr);
  Tap(game->_hintButton->gameObject());
  EXPECT_TRUE(game->_hintRefusal->IsShowing());
  Seconds(1.0f);
  EXPECT_EQ(GameManager::view->CurrentView(), game) << "no unlock for a hint with nothing to show";
  EXPECT_EQ(GameManager::data->gameData.coins, 7);
  EXPECT_EQ(board->HintedDifferences().size(), left);
}

}  // namespace

TEST_F(SpotLevelTest, MadePairsFollowTheServersAndPlayTheirOwnPair) {
  engine::Files::Delete(MadePairStore::Folder());
  auto first = engine::Texture::Create(900, 700);
  first->Fill({128, 128, 128, 255});
  auto second = first->Clone();
  for (int py = 500; py < 560; ++py)
    for (int px = 100; px < 160; ++px) second->SetPixel(px, py, {30, 30, 220, 255});
  ASSERT_EQ(MadePairStore::Add(*first, *second), 1);
  Seconds(1.5f);                 // the grid's next refresh
  const int made = builtIn + 2;  // after the two server pairs, one of them not offered
  ASSERT_TRUE(Shown(made));
  EXPECT_EQ(GameManager::level->TotalLevelsInCurrentMode, made + 1);
  EXPECT_NE(grid->_levelButtons[made]->Icon()->texture, nullptr);
  EXPECT_FALSE(Shown(made + 1));

  DifferenceImages* board = Play(made);
  ASSERT_NE(board, nullptr);
  const auto pending = board->Differentiator()->PendingRegions();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_NEAR(pending[0].circle.centerX, 130, 7);
  EXPECT_NEAR(pending[0].circle.centerY, 530, 7);
  engine::Files::Delete(MadePairStore::Folder());
}
