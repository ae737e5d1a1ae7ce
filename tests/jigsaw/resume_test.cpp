// A jigsaw left half done opens again as it was: through the real game screen and "Game"
// scene, with the pieces dragged by the pointer and the board kept in its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "engine/ui/Button.h"
#include "jigsaw/BoardRecord.h"
#include "jigsaw_fixture.h"

namespace {

using testjigsaw::CodedPicture;

class LevelScreen : public AView {
 public:
  EView View() const override { return LEVEL; }
  EViewType Type() const override { return FULL; }
};

struct PieceState {
  bool fixed = false;
  glm::vec2 at{0.0f};      // anchored position, puzzle units
  glm::vec2 screen{0.0f};  // cell centre on screen
  int order = 0;           // sibling index
};

class ResumeTest : public testjigsaw::JigsawGameTest {
 protected:
  ResumeTest() = default;
  explicit ResumeTest(glm::ivec2 screen) : JigsawGameTest(screen) {}

  // The hub with a stand-in level grid to go back to, at `difficulty`.
  void Start(int difficulty) {
    StartHub(difficulty);
    engine::GameObject* object = harness.world().GetScene("Interface")->Root().Find("ViewCanvas")->CreateChild("Level");
    object->SetActive(false);
    GameManager::view->_viewReference.push_back(object->AddComponent<LevelScreen>());
    GameManager::view->Initialize();
    picture = CodedPicture(650, 600);
  }
  // Opens the level and waits until its pieces can be dragged (a fresh cut scatters first).
  void Open(std::shared_ptr<engine::Texture> which = nullptr) {
    OpenLevel(which ? which : picture);
    Seconds(3.7f);
    ASSERT_NE(Generator(), nullptr);
    ASSERT_NE(Generator()->puzzleRect, nullptr);
  }
  void Back() {
    harness.Tap(game->_backButton->gameObject()->Rect().LocalPointToScreenPoint({0, 0}));
    Seconds(1.0f);
    ASSERT_EQ(harness.world().GetScene("Game"), nullptr);
  }
  // Every piece by grid index (its name).
  std::map<std::string, PieceState> Pieces() const {
    std::map<std::string, PieceState> pieces;
    for (PieceMover* mover : Movers()) {
      engine::GameObject* o = mover->gameObject();
      int order = 0;
      for (std::size_t i = 0; i < o->Parent()->ChildCount(); ++i)
        if (o->Parent()->Child(i) == o) order = static_cast<int>(i);
      pieces[o->Name()] = {mover->isFixed, mover->rectTransform->anchoredPosition, CellCentre(*mover), order};
    }
    return pieces;
  }
  std::vector<std::pair<int, int>> Sides() const {
    std::vector<std::pair<int, int>> sides;
    for (const PuzzleElement& e : Generator()->puzzleGrid) sides.emplace_back(e.bottom, e.right);
    return sides;
  }
  std::optional<BoardRecord> Kept() const {
    for (const BoardRecord& board : BoardRecords::ReadAll())
      if (board.mode == PHOTOS && board.level == 0) return board;
    return std::nullopt;
  }
  // Places `count` pieces home, then drops one more loose piece somewhere off its home.
  void PlayAPart(int count) {
    for (int i = 0; i < count; ++i) DragHome(*FrontLoosePiece());
    PieceMover* loose = FrontLoosePiece();
    DragHome(*loose, {0.0f, 220.0f});
    ASSERT_FALSE(loose->isFixed);
  }

  std::shared_ptr<engine::Texture> picture;
};

TEST_F(ResumeTest, TheBoardIsKeptAtEachSnapAndPutBackWhenTheLevelOpensAgain) {
  Start(2);  // 4 × 4
  Open();
  EXPECT_FALSE(Kept()) << "nothing is kept before a piece is home";
  DragHome(*FrontLoosePiece());
  std::optional<BoardRecord> first = Kept();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Loose(), 15);
  EXPECT_EQ(first->difficulty, 2);
  EXPECT_EQ(first->picture, BoardRecord::Fingerprint(*picture));
  for (int i = 0; i < 6; ++i) DragHome(*FrontLoosePiece());
  ASSERT_EQ(Kept()->Loose(), 9);

  // Back in the middle of a drag-and-drop: the board as left, the last drop included.
  PieceMover* dropped = FrontLoosePiece();
  DragHome(*dropped, {0.0f, 220.0f});
  const auto left = Pieces();
  const auto sides = Sides();
  Back();

  // The same level at another difficulty: the kept board with its own grid and cut.
  GameManager::data->gameData.difficulty = 0;
  OpenLevel(picture);
  Seconds(2.1f);  // the scene loads; nothing flies: the pieces are draggable at once
  ASSERT_NE(Generator(), nullptr);
  EXPECT_EQ(Generator()->cols, 4);
  EXPECT_EQ(Sides(), sides);
  EXPECT_EQ(GameManager::level->StepCount, 9);
  const auto now = Pieces();
  ASSERT_EQ(now.size(), left.size());
  for (const auto& [name, was] : left) {
    const PieceState& is = now.at(name);
    EXPECT_EQ(is.fixed, was.fixed) << name;
    EXPECT_LT(glm::distance(is.at, was.at), 0.01f) << name;
    EXPECT_LT(glm::distance(is.screen, was.screen), 0.5f) << name;
    EXPECT_EQ(is.order, was.order) << name;
  }
  harness.Frames(1);
  for (PieceMover* mover : Movers()) EXPECT_TRUE(mover->IsActiveAndEnabled());

  // Finished: the board is forgotten, and the level opens afresh.
  while (PieceMover* next = FrontLoosePiece()) DragHome(*next);
  EXPECT_EQ(GameManager::level->StepCount, 0);
  EXPECT_FALSE(Kept());
  EXPECT_FALSE(engine::Files::Exists(BoardRecord::kFileName));
  Seconds(2.5f);
  GameManager::view->LoadView(LEVEL);
  Seconds(1.0f);
  Open();
  EXPECT_EQ(GameManager::level->StepCount, 6);
  EXPECT_FALSE(Kept());
}

TEST_F(ResumeTest, PausingKeepsTheLooseDropsSinceTheLastSnap) {
  Start(0);
  Open();
  PlayAPart(1);
  const glm::vec2 dropped = FrontLoosePiece()->rectTransform->anchoredPosition;
  const glm::vec2 units = glm::vec2(650.0f, 600.0f);
  const auto atSnap = Kept();
  ASSERT_TRUE(atSnap);
  harness.app().NotifyPaused(true);
  const auto atPause = Kept();
  ASSERT_TRUE(atPause);
  EXPECT_NE(atPause->ToJson(), atSnap->ToJson());
  const BoardRecord::Piece& front = atPause->pieces.back();
  EXPECT_FALSE(front.home);
  EXPECT_LT(glm::distance(front.at * units, dropped), 0.01f);
  // The app closing keeps the board too.
  engine::Files::Delete(BoardRecord::kFileName);
  harness.app().NotifyClosing();
  EXPECT_TRUE(Kept());
}

TEST_F(ResumeTest, ReplayCutsAfreshAndForgetsTheBoard) {
  Start(0);
  Open();
  PlayAPart(2);
  ASSERT_TRUE(Kept());
  game->Replay_Clicked();
  Seconds(3.7f);
  ASSERT_NE(Generator(), nullptr);
  EXPECT_EQ(GameManager::level->StepCount, 6);
  for (PieceMover* mover : Movers()) EXPECT_FALSE(mover->isFixed);
  EXPECT_FALSE(Kept());
}

TEST_F(ResumeTest, AnUnreadableRecordIsDroppedWithALogLineAndTheLevelCutAfresh) {
  for (const char* text : {"{\"version\":1,\"boards\":[{\"mode\":", "not json", "[1,2,3]"}) {
    SCOPED_TRACE(text);
    Start(0);
    ASSERT_TRUE(engine::Files::WriteText(BoardRecord::kFileName, text));
    engine::LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains("half-done boards")) << text;
    EXPECT_FALSE(engine::Files::Exists(BoardRecord::kFileName));
    EXPECT_EQ(GameManager::level->StepCount, 6);
    for (PieceMover* mover : Movers()) EXPECT_FALSE(mover->isFixed);
    // The game goes on keeping boards.
    DragHome(*FrontLoosePiece());
    EXPECT_TRUE(Kept());
    Back();
  }
}

TEST_F(ResumeTest, ABoardOfAnotherPictureIsDroppedWithALogLine) {
  Start(0);
  Open();
  PlayAPart(2);
  Back();
  ASSERT_TRUE(Kept());
  // The photo of level 0 was replaced (a deleted photo moves the next one down).
  auto other = CodedPicture(650, 600);
  other->SetPixel(10, 10, {0, 0, 0, 255});
  engine::LogCapture log;
  Open(other);
  EXPECT_TRUE(log.Contains("was cut from another picture"));
  EXPECT_EQ(GameManager::level->StepCount, 6);
  for (PieceMover* mover : Movers()) EXPECT_FALSE(mover->isFixed);
  EXPECT_FALSE(Kept());
}

TEST_F(ResumeTest, ARunThatKeepsNothingNeitherWritesNorReadsBoards) {
  Start(0);
  Open();
  PlayAPart(2);
  Back();
  const std::string kept = Kept()->ToJson();
  GameManager::data->writesSave = false;  // the one-picture player
  Open();
  EXPECT_EQ(GameManager::level->StepCount, 6);
  DragHome(*FrontLoosePiece());
  harness.app().NotifyPaused(true);
  EXPECT_EQ(Kept()->ToJson(), kept);
}

class ResumeOnAnotherScreen : public ResumeTest {
 protected:
  ResumeOnAnotherScreen() : ResumeTest({2520, 1080}) {}
};

TEST_F(ResumeOnAnotherScreen, PiecesKeepTheirPlaceOnTheBoardAndStayOnScreen) {
  Start(2);
  Open();
  PlayAPart(3);
  const auto wide = Pieces();
  Back();
  harness.app().SetScreenSize(1024, 768);
  Open();
  const float table = Generator()->parentPuzzle->Rect().localScale.x;
  int kept = 0;
  for (const auto& [name, was] : Pieces()) {
    const PieceState& before = wide.at(name);
    EXPECT_EQ(was.fixed, before.fixed) << name;
    // Every loose piece can be reached: its cell centre on this screen.
    EXPECT_GE(was.screen.x, 0.0f) << name;
    EXPECT_LE(was.screen.x, 1024.0f) << name;
    EXPECT_GE(was.screen.y, 0.0f) << name;
    EXPECT_LE(was.screen.y, 768.0f) << name;
    if (glm::distance(was.at, before.at) < 0.01f) ++kept;
  }
  // Home pieces and the dropped one near the board keep their place relative to the board.
  EXPECT_GE(kept, 4);
  EXPECT_GT(table, 0.0f);
  // Dragged home from there, the puzzle finishes.
  while (PieceMover* next = FrontLoosePiece()) DragHome(*next);
  EXPECT_EQ(GameManager::level->StepCount, 0);
  EXPECT_FALSE(Kept());
}

// A board read back must describe a whole cut; each case breaks one rule of a good board.
TEST(BoardRecordText, OnlyABoardOfAWholeCutIsRead) {
  BoardRecord good;
  good.mode = 3;
  good.level = 4;
  good.difficulty = 0;
  good.cols = 2;
  good.rows = 3;
  good.picture = "650x600:00";
  good.bottoms = {1, -1, -1, 1, 0, 0};
  good.rights = {1, 0, -1, 0, 1, 0};
  for (int i = 0; i < 6; ++i) good.pieces.push_back({5 - i, i < 2, {0.1f * i, -0.2f * i}});
  const auto read = BoardRecord::FromJson(good.ToJson());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ToJson(), good.ToJson());
  EXPECT_EQ(read->Loose(), 4);

  struct Case {
    const char* what;
    std::function<void(BoardRecord&)> breakIt;
  };
  const Case cases[] = {
      {"a grid of one column", [](BoardRecord& b) { b.cols = 1; }},
      {"a grid past 35 rows", [](BoardRecord& b) { b.rows = 36; }},
      {"a knob on the border", [](BoardRecord& b) { b.rights[1] = 1; }},
      {"a flat inner side", [](BoardRecord& b) { b.bottoms[0] = 0; }},
      {"a side of 2", [](BoardRecord& b) { b.bottoms[2] = 2; }},
      {"a side missing", [](BoardRecord& b) { b.rights.pop_back(); }},
      {"a piece missing", [](BoardRecord& b) { b.pieces.pop_back(); }},
      {"a piece twice", [](BoardRecord& b) { b.pieces[1].index = b.pieces[0].index; }},
      {"a piece out of the grid", [](BoardRecord& b) { b.pieces[0].index = 6; }},
      {"a position far away", [](BoardRecord& b) { b.pieces[3].at.x = 1e6f; }},
      {"no picture", [](BoardRecord& b) { b.picture.clear(); }},
  };
  for (const Case& c : cases) {
    BoardRecord bad = good;
    c.breakIt(bad);
    EXPECT_FALSE(BoardRecord::FromJson(bad.ToJson())) << c.what;
  }
  EXPECT_FALSE(BoardRecord::FromJson(R"({"mode":3})"));
  std::string nan = good.ToJson();
  nan.replace(nan.find("\"x\":") + 4, 1, "\"NaN\"");
  EXPECT_FALSE(BoardRecord::FromJson(nan));
}

TEST(BoardRecordText, TheFingerprintFollowsEveryPixelAndTheSize) {
  auto a = CodedPicture(64, 48);
  auto b = CodedPicture(64, 48);
  EXPECT_EQ(BoardRecord::Fingerprint(*a), BoardRecord::Fingerprint(*b));
  b->SetPixel(63, 47, {0, 0, 0, 254});
  EXPECT_NE(BoardRecord::Fingerprint(*a), BoardRecord::Fingerprint(*b));
  EXPECT_NE(BoardRecord::Fingerprint(*CodedPicture(48, 64)), BoardRecord::Fingerprint(*a));
}

TEST(BoardRecordFile, ADeletedPictureTakesItsBoardAndTheLaterOnesMoveDownWithTheirPictures) {
  engine::Files::Delete(BoardRecord::kFileName);
  BoardRecord board;
  board.cols = 2;
  board.rows = 3;
  board.bottoms = {1, -1, -1, 1, 0, 0};
  board.rights = {1, 0, -1, 0, 1, 0};
  for (int i = 0; i < 6; ++i) board.pieces.push_back({i, i < 2, {0.1f * i, -0.2f * i}});
  const std::pair<int, int> kept[] = {{PHOTOS, 0}, {PHOTOS, 1}, {PHOTOS, 3}, {ANIMALS, 2}};
  for (const auto& [mode, level] : kept) {
    board.mode = mode;
    board.level = level;
    board.picture = "650x600:" + std::to_string(mode * 10 + level);
    ASSERT_TRUE(BoardRecords::Store(board));
  }
  BoardRecords::PictureDeleted(PHOTOS, 1);
  std::map<std::pair<int, int>, std::string> after;
  for (const BoardRecord& b : BoardRecords::ReadAll()) after[{b.mode, b.level}] = b.picture;
  const std::map<std::pair<int, int>, std::string> expected = {
      {{PHOTOS, 0}, "650x600:" + std::to_string(PHOTOS * 10)},
      {{PHOTOS, 2}, "650x600:" + std::to_string(PHOTOS * 10 + 3)},
      {{ANIMALS, 2}, "650x600:" + std::to_string(ANIMALS * 10 + 2)}};
  EXPECT_EQ(after, expected);

  BoardRecords::ClearAll();
  EXPECT_TRUE(BoardRecords::ReadAll().empty());
  EXPECT_FALSE(engine::Files::Exists(BoardRecord::kFileName));
}

}  // namespace
