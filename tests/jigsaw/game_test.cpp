// Whole jigsaw games on the headless engine: the game screen loads the "Game" scene, the
// picture is cut and scattered, and the pieces are dragged home with the pointer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "jigsaw/GameSceneRefernces.h"
#include "jigsaw_fixture.h"

namespace {

using testjigsaw::CodedPicture;

class LevelScreen : public AView {
 public:
  EView View() const override { return LEVEL; }
  EViewType Type() const override { return FULL; }
};

// Stands in for the next-puzzle picker (and any pop-up over the game screen).
class PickerScreen : public AView {
 public:
  EView View() const override { return NEXT_PUZZLE; }
  EViewType Type() const override { return POPUP; }
};

class JigsawGame : public testjigsaw::JigsawGameTest {
 protected:
  // Opens the level and waits out the slide and the 2 s before the scene loads.
  void OpenAndGenerate(int difficulty, int width = 650, int height = 600) {
    StartHub(difficulty);
    picture = CodedPicture(width, height);
    OpenLevel(picture);
    Seconds(2.1f);
    ASSERT_NE(Generator(), nullptr);
  }
  // Opens the level with a stand-in picker registered over the game screen, waits out the
  // scatter, then places every piece; the picker opens 2 s after the last one.
  void CompleteWithPicker() {
    StartHub(0);
    engine::GameObject* object =
        harness.world().GetScene("Interface")->Root().Find("ViewCanvas")->CreateChild("Picker");
    object->SetActive(false);
    picker = object->AddComponent<PickerScreen>();
    GameManager::view->_viewReference.push_back(picker);
    GameManager::view->Initialize();
    picture = CodedPicture(650, 600);
    OpenLevel(picture);
    Seconds(3.7f);
    ASSERT_NE(Generator(), nullptr);
    EXPECT_TRUE(HintButtonShown());
    while (PieceMover* next = FrontLoosePiece()) DragHome(*next);
    ASSERT_EQ(GameManager::level->StepCount, 0);
    Seconds(2.1f);
    ASSERT_EQ(GameManager::view->CurrentView(), picker);
  }
  bool HintButtonShown() const { return game->_hintButton->gameObject()->ActiveInHierarchy(); }
  PickerScreen* picker = nullptr;

  std::string FixedClip() const {
    const auto& clip = audio->asForSfxFixed->Clip();
    return clip ? clip->Name() : "";
  }
  std::shared_ptr<engine::Texture> picture;
};

TEST_F(JigsawGame, WholeGamePlayedWithThePointer) {
  OpenAndGenerate(0);
  std::vector<PieceMover*> movers = Movers();
  ASSERT_EQ(movers.size(), 6u);
  EXPECT_EQ(GameManager::level->StepCount, 6);

  // During the delay and the flight a piece does not react to the finger.
  PieceMover* early = FrontLoosePiece();
  const glm::vec2 earlyPoint = CellCentre(*early);
  harness.Drag(earlyPoint, earlyPoint + glm::vec2(300, 0), 2);
  EXPECT_FALSE(early->IsActiveAndEnabled());
  EXPECT_EQ(FixedClip(), "");
  Seconds(1.5f);
  for (PieceMover* mover : movers) EXPECT_TRUE(mover->IsActiveAndEnabled());

  // A hair past the limit stays where it was dropped; exactly at the limit snaps home. The
  // limit is in puzzle units, which the table's scale makes larger on screen.
  const float table = Generator()->parentPuzzle->Rect().localScale.x;
  PieceMover* first = FrontLoosePiece();
  DragHome(*first, {45.5f * table, 0.0f});
  EXPECT_EQ(FixedClip(), "sfx3");
  EXPECT_FALSE(first->isFixed);
  EXPECT_EQ(GameManager::level->StepCount, 6);
  DragHome(*first, {0.0f, 45.0f * table});
  EXPECT_TRUE(first->isFixed);
  EXPECT_EQ(first->rectTransform->anchoredPosition, first->tileSetPos);
  EXPECT_EQ(GameManager::level->StepCount, 5);
  EXPECT_EQ(FixedClip(), "sfx0");

  // A fixed piece ignores the finger and plays nothing.
  audio->asForSfxFixed->SetClip(nullptr);
  harness.Drag(CellCentre(*first), CellCentre(*first) + glm::vec2(0, -200), 2);
  EXPECT_EQ(first->rectTransform->anchoredPosition, first->tileSetPos);

  std::vector<std::string> fixedClipAtCompletion;
  GameManager::level->missionCompleted.AddListener([&] { fixedClipAtCompletion.push_back(FixedClip()); });
  while (PieceMover* next = FrontLoosePiece()) {
    const int before = GameManager::level->StepCount;
    DragHome(*next);
    ASSERT_TRUE(next->isFixed);
    ASSERT_EQ(GameManager::level->StepCount, before - 1);
  }
  EXPECT_EQ(GameManager::level->StepCount, 0);
  // Completion ran before the snap sound of the last piece (the pick-up still on the channel).
  EXPECT_EQ(fixedClipAtCompletion, std::vector<std::string>{"sfx3"});
  EXPECT_EQ(FixedClip(), "sfx0");

  // The assembled pieces show the picture, centred and scaled by the table.
  auto screen = harness.Screenshot();
  int mismatches = 0;
  for (int y = 20; y < 600; y += 47) {
    for (int x = 15; x < 650; x += 53) {
      const engine::Color32 want = picture->GetPixel(x, y);
      const engine::Color32 got = screen->GetPixel(static_cast<int>(960.0f + (x + 0.5f - 325.0f) * table),
                                                   static_cast<int>(540.0f + (y + 0.5f - 300.0f) * table));
      if (std::abs(want.r - got.r) > 4 || std::abs(want.g - got.g) > 4 || std::abs(want.b - got.b) > 4) ++mismatches;
    }
  }
  EXPECT_LE(mismatches, 8) << "of 156 points";  // only where a sample falls on a seam's outline

  engine::Image* finalImage = Generator()->finalImage;
  Seconds(0.6f);
  EXPECT_FALSE(finalImage->enabled());
  Seconds(0.15f);
  EXPECT_TRUE(finalImage->enabled());
  for (PieceMover* mover : movers) EXPECT_FLOAT_EQ(mover->pieceOutline->alpha(), 0.0f);
  EXPECT_TRUE(GameManager::level->GetLevelCompleted(0));
}

TEST_F(JigsawGame, DraggingHoldsTheFingerInsideTheScreenMargins) {
  OpenAndGenerate(0);
  Seconds(1.6f);
  PieceMover* piece = FrontLoosePiece();
  const glm::vec2 from = CellCentre(*piece);
  const glm::vec2 offset = glm::vec2(piece->rectTransform->WorldPosition()) - from;
  harness.Press(from);
  harness.Frames(1);
  harness.Move({-500.0f, 5000.0f});
  harness.Frames(1);
  EXPECT_FLOAT_EQ(piece->clampWidth, 19 * 8);
  EXPECT_FLOAT_EQ(piece->clampHeight, 10 * 10);
  const glm::vec2 held = glm::vec2(piece->rectTransform->WorldPosition()) - offset;
  EXPECT_NEAR(held.x, 152.0f, 0.01f);
  EXPECT_NEAR(held.y, 1080.0f - 100.0f, 0.01f);
  EXPECT_TRUE(piece->pieceShadow->enabled());
  harness.Release({-500.0f, 5000.0f});
  harness.Frames(1);
  EXPECT_FALSE(piece->pieceShadow->enabled());
}

TEST_F(JigsawGame, TwoFingersDragTwoPiecesAtOnce) {
  OpenAndGenerate(1);
  Seconds(1.6f);
  // Two pieces lying apart, one per finger.
  std::vector<PieceMover*> movers = Movers();
  PieceMover* a = FrontLoosePiece();
  PieceMover* b = nullptr;
  for (PieceMover* m : movers)
    if (glm::distance(CellCentre(*m), CellCentre(*a)) > 600.0f) b = m;
  ASSERT_NE(b, nullptr);
  b->gameObject()->SetAsLastSibling();
  a->gameObject()->SetAsLastSibling();
  const glm::vec2 fa = CellCentre(*a), fb = CellCentre(*b);
  const glm::vec2 ta = fa + HomeOffset(*a), tb = fb + HomeOffset(*b);
  harness.Press(fa, 0);
  harness.Press(fb, 1);
  harness.Frames(1);
  harness.Move(ta, 0);
  harness.Move(tb, 1);
  harness.Frames(1);
  harness.Release(ta, 0);
  harness.Release(tb, 1);
  harness.Frames(1);
  EXPECT_TRUE(a->isFixed);
  EXPECT_TRUE(b->isFixed);
  EXPECT_EQ(GameManager::level->StepCount, 9 - 2);
}

struct DifficultyCase {
  int difficulty;
  float distance;
  bool hintLocked;
};

class JigsawDifficulty : public JigsawGame, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(JigsawDifficulty, SnappingDistanceAndHintLockFollowTheDifficulty) {
  const DifficultyCase c = GetParam();
  OpenAndGenerate(c.difficulty);
  EXPECT_EQ(GameManager::level->IsHintLocked, c.hintLocked);
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(Movers().front()->considerableDistance, c.distance);
  // The hint button shows the hint only while it is free.
  engine::Image* hint = Generator()->hintImage;
  EXPECT_FALSE(hint->enabled());
  game->Hint_Clicked();
  EXPECT_EQ(hint->enabled(), !c.hintLocked);
  EXPECT_EQ(game->_hintButtonImage->sprite == game->_showingHint, !c.hintLocked);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, JigsawDifficulty,
                         ::testing::Values(DifficultyCase{3, 45.0f, false}, DifficultyCase{4, 25.0f, false},
                                           DifficultyCase{5, 25.0f, true}),
                         [](const auto& info) { return "Difficulty" + std::to_string(info.param.difficulty); });

TEST_F(JigsawGame, HintButtonShowsWhileThePuzzleIsInPlayOnly) {
  CompleteWithPicker();
  EXPECT_FALSE(HintButtonShown());
  // The reward closes with a reload of the game screen; the picker closes without one.
  GameManager::view->RemovePopUpView(true);
  EXPECT_FALSE(HintButtonShown());
  GameManager::view->LoadView(NEXT_PUZZLE);
  game->EnablePostPlayButtons(true);
  GameManager::view->RemovePopUpView(false);
  EXPECT_FALSE(HintButtonShown());
  // Nothing shows the hint over the finished picture either.
  EXPECT_FALSE(Generator()->hintImage->enabled());

  // A replay is a puzzle in play again: the button is back and works.
  game->Replay_Clicked();
  EXPECT_TRUE(HintButtonShown());
  Seconds(2.1f);
  ASSERT_NE(Generator(), nullptr);
  game->Hint_Clicked();
  EXPECT_TRUE(Generator()->hintImage->enabled());
  EXPECT_EQ(game->_hintButtonImage->sprite, game->_showingHint);
  // A pop-up over the running puzzle, closed either way, leaves the button shown.
  for (bool reload : {true, false}) {
    GameManager::view->LoadView(NEXT_PUZZLE);
    GameManager::view->RemovePopUpView(reload);
    EXPECT_TRUE(HintButtonShown()) << reload;
  }
}

TEST_F(JigsawGame, ALevelStartedOverTheFinishedPuzzleIsCutAfresh) {
  CompleteWithPicker();
  // As the coin unlock does after paying for a level: close with reload, then start the level.
  GameManager::view->RemovePopUpView(true);
  auto other = CodedPicture(400, 300);
  OpenLevel(other);
  Seconds(3.0f);
  ASSERT_NE(Generator(), nullptr);
  EXPECT_EQ(Generator()->spriteToCut->texture(), other);
  EXPECT_EQ(GameManager::level->StepCount, 6);
  for (PieceMover* mover : Movers()) EXPECT_FALSE(mover->isFixed);
  EXPECT_FALSE(game->_loading->ActiveSelf());
  EXPECT_TRUE(HintButtonShown());
}

TEST_F(JigsawGame, ReplayCutsThePictureAfreshTwoSecondsLater) {
  OpenAndGenerate(0);
  Seconds(1.6f);
  DragHome(*FrontLoosePiece());
  ASSERT_EQ(GameManager::level->StepCount, 5);
  EXPECT_FALSE(game->_restartButton->gameObject()->ActiveSelf());

  game->Replay_Clicked();
  harness.Frames(1);
  EXPECT_EQ(harness.world().GetScene("Game"), nullptr);
  EXPECT_EQ(Generator(), nullptr);
  Seconds(1.8f);
  EXPECT_EQ(Generator(), nullptr);
  Seconds(0.3f);
  ASSERT_NE(Generator(), nullptr);
  EXPECT_EQ(Generator()->spriteToCut->texture(), picture);
  EXPECT_EQ(GameManager::level->StepCount, 6);
  EXPECT_EQ(Movers().size(), 6u);
  for (PieceMover* mover : Movers()) EXPECT_FALSE(mover->isFixed);
}

TEST_F(JigsawGame, ClosingTheScreenDestroysThePuzzleAndReopeningLoadsTheSceneAgain) {
  engine::GameObject* levelObject = nullptr;
  OpenAndGenerate(0);
  levelObject = harness.world().GetScene("Interface")->Root().Find("ViewCanvas")->CreateChild("Level");
  levelObject->SetActive(false);
  auto* level = levelObject->AddComponent<LevelScreen>();
  GameManager::view->_viewReference.push_back(level);
  GameManager::view->Initialize();  // registers the level screen as well
  Seconds(1.0f);
  OpenLevel(picture);
  Seconds(3.0f);
  ASSERT_NE(Generator(), nullptr);
  engine::Scene* scene = harness.world().GetScene("Game");

  // Leaving for the level grid without the back button: the puzzle goes, the scene stays.
  GameManager::view->LoadView(LEVEL);
  Seconds(1.0f);
  ASSERT_EQ(harness.world().GetScene("Game"), scene);
  EXPECT_EQ(scene->Root().Find("Table")->ChildCount(), 3u);  // board, hint, final picture
  EXPECT_EQ(Generator()->puzzleRect, nullptr);

  OpenLevel(picture);
  Seconds(3.0f);
  ASSERT_NE(Generator(), nullptr);
  ASSERT_NE(Generator()->puzzleRect, nullptr);
  EXPECT_EQ(Movers().size(), 6u);

  // The back button unloads the scene before the screen closes.
  const glm::vec2 back = game->_backButton->gameObject()->Rect().LocalPointToScreenPoint({0, 0});
  harness.Tap(back);
  Seconds(1.0f);
  EXPECT_EQ(harness.world().GetScene("Game"), nullptr);
  EXPECT_EQ(GameManager::view->CurrentView(), level);
}

}  // namespace
