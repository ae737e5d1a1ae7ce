// The jigsaw board on the screens we lay out for, at every difficulty: the board as large as
// the pieces leave room for, a 9 × 9 piece at least 90 reference units wide, every scattered
// piece whole on screen, off the board and off the corner buttons, no piece hiding most of
// another, and a finger always taking the piece drawn on top where it presses.
#include <algorithm>
#include <map>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "jigsaw_fixture.h"
#include "ui_walk.h"

namespace {

using testjigsaw::CodedPicture;

struct BoardCase {
  testui::ScreenSize screen;
  int difficulty;
};

std::string CaseName(const ::testing::TestParamInfo<BoardCase>& info) {
  return std::string(info.param.screen.name) + "_difficulty" + std::to_string(info.param.difficulty);
}

std::vector<BoardCase> AllCases() {
  std::vector<BoardCase> cases;
  for (const testui::ScreenSize& screen : testui::kLayoutSizes)
    for (int difficulty = 0; difficulty <= 7; ++difficulty) cases.push_back({screen, difficulty});
  return cases;
}

struct ScreenBox {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

ScreenBox BoxOf(const engine::RectTransform& rect) {
  ScreenBox box;
  for (const glm::vec3& corner : rect.WorldCorners()) box.Add(glm::vec2(corner));
  return box;
}

// True where the piece is drawn opaque enough to take the pointer.
bool Opaque(const PieceMover& mover, glm::vec2 screen) {
  glm::vec2 local;
  if (!mover.rectTransform->ScreenPointToLocalPoint(screen, local)) return false;
  const engine::Rect rect = mover.rectTransform->LocalRect();
  if (!rect.Contains(local)) return false;
  return mover.gameObject()->GetComponent<engine::Image>()->IsRaycastLocationValid(local, rect);
}

class JigsawBoard : public testjigsaw::JigsawGameTest, public ::testing::WithParamInterface<BoardCase> {
 protected:
  JigsawBoard() : JigsawGameTest({GetParam().screen.width, GetParam().screen.height}) {}

  void OpenAndScatter() {
    StartHub(GetParam().difficulty);
    // The game screen's buttons on the interface canvas as the game lays it out.
    const BoardCase& c = GetParam();
    auto* canvas = harness.world().GetScene("Interface")->Root().GetComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = GameManager::ScreenBlend(c.screen.width, c.screen.height);
    canvas->ApplyScaler({c.screen.width, c.screen.height});
    OpenLevel(CodedPicture(650, 600));
    Seconds(2.1f + PuzzleGenerator_Runtime::kScatterDelay + PuzzleGenerator_Runtime::kScatterDuration + 0.2f);
    ASSERT_NE(Generator(), nullptr);
  }
  float ReferenceUnit() const {
    const BoardCase& c = GetParam();
    return engine::Canvas::ScaleFactor({c.screen.width, c.screen.height}, {1920, 1080},
                                       GameManager::ScreenBlend(c.screen.width, c.screen.height));
  }
};

TEST_P(JigsawBoard, PiecesAreLargeAndScatteredOffTheBoardAndTheButtons) {
  OpenAndScatter();
  const BoardCase& c = GetParam();
  std::vector<PieceMover*> movers = Movers();
  ASSERT_EQ(movers.size(), static_cast<std::size_t>(Generator()->cols * Generator()->rows));

  // Cell width on screen, in the interface's reference units.
  const glm::vec2 left = Generator()->puzzleRect->Rect().LocalPointToScreenPoint({0.0f, 0.0f});
  const float cellWidth = 650.0f / static_cast<float>(Generator()->cols);
  const glm::vec2 right = Generator()->puzzleRect->Rect().LocalPointToScreenPoint({cellWidth, 0.0f});
  const float referenceWidth = (right.x - left.x) / ReferenceUnit();
  RecordProperty("cell_reference_units", std::to_string(referenceWidth));
  RecordProperty("table_scale", std::to_string(Generator()->parentPuzzle->Rect().localScale.x));
  if (c.difficulty == 7) {
    EXPECT_GE(referenceWidth, 90.0f);
  }

  // The board stands inside the screen.
  const ScreenBox board = BoxOf(Generator()->parentPuzzle->Find("Board")->Rect());
  EXPECT_GE(board.min.x, 0.0f);
  EXPECT_GE(board.min.y, 0.0f);
  EXPECT_LE(board.max.x, static_cast<float>(c.screen.width));
  EXPECT_LE(board.max.y, static_cast<float>(c.screen.height));

  std::vector<ScreenBox> buttons;
  for (engine::Button* button : {game->_backButton, game->_hintButton, game->_restartButton, game->_nextButton})
    buttons.push_back(BoxOf(button->gameObject()->Rect()));
  for (PieceMover* mover : movers) {
    ASSERT_TRUE(mover->IsActiveAndEnabled());
    const ScreenBox piece = BoxOf(*mover->rectTransform);
    EXPECT_GE(piece.min.x, 0.0f) << mover->gameObject()->Name();
    EXPECT_GE(piece.min.y, 0.0f) << mover->gameObject()->Name();
    EXPECT_LE(piece.max.x, static_cast<float>(c.screen.width)) << mover->gameObject()->Name();
    EXPECT_LE(piece.max.y, static_cast<float>(c.screen.height)) << mover->gameObject()->Name();
    EXPECT_FALSE(piece.Overlaps(board)) << mover->gameObject()->Name();
    for (const ScreenBox& button : buttons) EXPECT_FALSE(piece.Overlaps(button)) << mover->gameObject()->Name();
  }
}

TEST_P(JigsawBoard, NoPieceHidesMostOfAnotherAndTheFingerTakesTheTopOne) {
  OpenAndScatter();
  std::vector<PieceMover*> movers = Movers();
  // Drawing order: sibling index.
  std::map<const PieceMover*, std::size_t> order;
  for (std::size_t i = 0; i < movers.size(); ++i) order[movers[i]] = movers[i]->gameObject()->SiblingIndex();
  std::vector<ScreenBox> boxes;
  for (PieceMover* mover : movers) boxes.push_back(BoxOf(*mover->rectTransform));

  // Sample the screen every 3 pixels: count each piece's opaque samples and each pair's shared ones.
  std::vector<int> drawn(movers.size(), 0);
  std::map<std::pair<std::size_t, std::size_t>, int> shared;
  std::vector<std::pair<glm::vec2, std::pair<std::size_t, std::size_t>>> overlapPoints;
  const BoardCase& c = GetParam();
  for (float y = 1.5f; y < c.screen.height; y += 3.0f) {
    for (float x = 1.5f; x < c.screen.width; x += 3.0f) {
      std::vector<std::size_t> here;
      for (std::size_t i = 0; i < movers.size(); ++i)
        if (x >= boxes[i].min.x && x <= boxes[i].max.x && y >= boxes[i].min.y && y <= boxes[i].max.y &&
            Opaque(*movers[i], {x, y}))
          here.push_back(i);
      for (std::size_t i : here) ++drawn[i];
      for (std::size_t a = 0; a < here.size(); ++a)
        for (std::size_t b = a + 1; b < here.size(); ++b) {
          ++shared[{here[a], here[b]}];
          if (here.size() == 2 && overlapPoints.size() < 2000) overlapPoints.push_back({{x, y}, {here[a], here[b]}});
        }
    }
  }
  for (const auto& [pair, count] : shared) {
    const int smaller = std::min(drawn[pair.first], drawn[pair.second]);
    EXPECT_LT(count * 2, smaller) << movers[pair.first]->gameObject()->Name() << " and "
                                  << movers[pair.second]->gameObject()->Name();
  }

  // Where just two pieces are drawn, a press takes the one drawn later.
  if (overlapPoints.empty()) return;  // few pieces and room enough for all apart
  const auto& [point, pair] = overlapPoints[overlapPoints.size() / 2];
  PieceMover* lower = movers[pair.first];
  PieceMover* upper = movers[pair.second];
  if (order[lower] > order[upper]) std::swap(lower, upper);
  const glm::vec3 lowerBefore = lower->rectTransform->WorldPosition();
  const glm::vec3 upperBefore = upper->rectTransform->WorldPosition();
  harness.Drag(point, point + glm::vec2(0.0f, -10.0f), 2);
  EXPECT_NE(upper->rectTransform->WorldPosition(), upperBefore) << "the piece on top moves";
  EXPECT_EQ(lower->rectTransform->WorldPosition(), lowerBefore) << "the piece beneath stays";
}

INSTANTIATE_TEST_SUITE_P(ScreensAndDifficulties, JigsawBoard, ::testing::ValuesIn(AllCases()), CaseName);

// Inside a piece's rectangle but off its drawn pixels (beside a knob), the finger reaches the
// piece beneath.
class JigsawPieceHit : public testjigsaw::JigsawGameTest {};

TEST_F(JigsawPieceHit, AFingerOnAPieceTransparentCornerTakesThePieceBeneath) {
  StartHub(0);
  OpenLevel(CodedPicture(650, 600));
  Seconds(4.0f);
  ASSERT_NE(Generator(), nullptr);
  std::vector<PieceMover*> movers = Movers();
  // A piece with a knob on its left or bottom side is see-through at its bottom-left corner.
  for (PieceMover* upper : movers) {
    const engine::Rect rect = upper->rectTransform->LocalRect();
    const glm::vec2 corner = rect.min + glm::vec2(2.0f, 2.0f);
    if (upper->gameObject()->GetComponent<engine::Image>()->IsRaycastLocationValid(corner, rect)) continue;
    const glm::vec2 screenCorner = upper->rectTransform->LocalPointToScreenPoint(corner);
    // Another piece under that corner, its cell centre on it, drawn just below `upper`.
    PieceMover* lower = upper == movers[0] ? movers[1] : movers[0];
    lower->rectTransform->SetWorldPosition(lower->rectTransform->WorldPosition() +
                                           glm::vec3(screenCorner - CellCentre(*lower), 0.0f));
    lower->gameObject()->SetAsLastSibling();
    upper->gameObject()->SetAsLastSibling();
    harness.Frames(1);
    ASSERT_TRUE(Opaque(*lower, screenCorner));
    ASSERT_TRUE(upper->rectTransform->ContainsScreenPoint(screenCorner));
    const glm::vec3 upperBefore = upper->rectTransform->WorldPosition();
    const glm::vec3 lowerBefore = lower->rectTransform->WorldPosition();
    harness.Drag(screenCorner, screenCorner + glm::vec2(0.0f, -10.0f), 2);
    EXPECT_EQ(upper->rectTransform->WorldPosition(), upperBefore);
    EXPECT_NE(lower->rectTransform->WorldPosition(), lowerBefore);
    return;
  }
  FAIL() << "no piece with a transparent corner";
}

}  // namespace
