// The level grid of the real interface marks a level left half done, and only while the kept
// board is of the thumbnail's picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "family/LandingPageView.h"
#include "jigsaw/BoardRecord.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PieceMover.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/ModeView.h"

namespace {

// The world advances 0.05 s a frame, so a wait of 1.5 s is 30 frames; Seconds and the harness must
// share this step.
constexpr float kFrame = 0.05f;

glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Each test gets a fresh interface with no save and no kept boards. Members are built before the
// constructor's body, so the harness already exists when the files are deleted and the device is
// made current, and the interface comes last.
class ResumeGrid : public ::testing::Test {
 protected:
  ResumeGrid() {
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(BoardRecord::kFileName);
    engine::DeviceServices::SetCurrent(&device);
    engine::ScopedLogEcho quietLog;
    app::Settings settings = app::Settings::Load();
    settings.Set("contentServerBaseUrl", "");  // the built-in pictures are enough
    ui = std::make_unique<app::Interface>(harness.world(), settings, glm::ivec2{1920, 1080});
  }
  // The interface goes before the harness whose world it was built in, and the device stays
  // current until both are gone. The harness reference dangles from the reset on. Deleting the
  // files last also removes what the run wrote.
  ~ResumeGrid() override {
    ui.reset();
    harnessOwner.reset();
    engine::DeviceServices::SetCurrent(nullptr);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::Files::Delete(BoardRecord::kFileName);
  }
  // The added half rounds to the nearest frame; a quotient a hair under 130 would otherwise be cut
  // to 129.
  void Seconds(float seconds) { harness.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  void Tap(engine::GameObject* object) { harness.Tap(Centre(object)); }
  // Null when the view on top is of another type, so a pop-up over the menu makes
  // Current<ModeView>() null.
  template <typename T>
  T* Current() const {
    return dynamic_cast<T*>(GameManager::view->CurrentView());
  }
  // Works from the mode menu only. Null means that the menu was not on top or that the grid had
  // not opened after 1.5 s.
  LevelView* ToAnimalsGrid() {
    auto* menu = Current<ModeView>();
    if (!menu) return nullptr;
    Tap(menu->_modeButtons[ANIMALS].button->gameObject());
    Seconds(1.5f);
    return Current<LevelView>();
  }
  // Indices of the levels whose mark is really visible, in ascending order, so the result can be
  // compared with a plain list.
  std::vector<int> Badges(LevelView& grid) const {
    std::vector<int> shown;
    for (std::size_t i = 0; i < grid._levelButtons.size(); ++i)
      if (grid._levelButtons[i]->_underWay->gameObject()->ActiveInHierarchy()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  engine::ScriptedDeviceServices device;
  // Declared before the reference below, which is bound to it during construction.
  std::unique_ptr<engine::Harness> harnessOwner = std::make_unique<engine::Harness>(1920, 1080, kFrame);
  engine::Harness& harness = *harnessOwner;
  std::unique_ptr<app::Interface> ui;
};

TEST_F(ResumeGrid, ALevelLeftHalfDoneShowsTheBadgeUntilItsPictureChanges) {
  Seconds(6.5f);
  auto* landing = Current<LandingPageView>();
  ASSERT_NE(landing, nullptr);
  Tap(landing->_playButton->gameObject());
  Seconds(1.5f);
  for (int i = 0; i < 3 && !Current<ModeView>(); ++i) {  // the first visit's pop-ups
    GameManager::view->RemovePopUpView(true);
    Seconds(1.0f);
  }
  LevelView* grid = ToAnimalsGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(Badges(*grid).empty());

  Tap(grid->_levelButtons[0]->Btn()->gameObject());
  Seconds(5.0f);
  auto* game = Current<GameView>();
  ASSERT_NE(game, nullptr);
  PuzzleGenerator_Runtime* generator = GameManager::level->PuzzleGenerator;
  ASSERT_NE(generator, nullptr);
  // Size of one cell in the units of the piece's rectangle: 600 pixels over 4 columns at 100
  // pixels per unit give 150.
  const float cellW =
      static_cast<float>(generator->image->Width()) / generator->cols * 100.0f / generator->pixelsPerUnit;
  const float cellH =
      static_cast<float>(generator->image->Height()) / generator->rows * 100.0f / generator->pixelsPerUnit;
  // Just two pieces are dragged, so that the board stays unfinished.
  for (int dragged = 0; dragged < 2; ++dragged) {
    PieceMover* front = nullptr;
    for (std::size_t i = 0; i < generator->puzzleRect->ChildCount(); ++i) {
      auto* mover = generator->puzzleRect->Child(i)->GetComponent<PieceMover>();
      // There is no break: the last loose child wins, and a piece already fixed is passed over in
      // the next round.
      if (mover && !mover->isFixed) front = mover;
    }
    ASSERT_NE(front, nullptr);
    // The piece is grabbed half a cell right of and below its origin, hence the negative y.
    const glm::vec2 from = front->rectTransform->LocalPointToScreenPoint({cellW * 0.5f, -cellH * 0.5f});
    const glm::vec4 home =
        front->gameObject()->Parent()->Rect().WorldMatrix() * glm::vec4(front->tileSetPos, 0.0f, 1.0f);
    // The pointer travels the distance from the piece's position to its home, not to the home
    // itself, which keeps the grab offset. A piece at (300, 200) with its home at (500, 260),
    // grabbed at (340, 170), is dropped at (540, 230).
    harness.Drag(from, from + glm::vec2(home) - glm::vec2(front->rectTransform->WorldPosition()), 4);
  }
  // Kept for the last check, where a board started afresh must have more steps left than this.
  const int left = GameManager::level->StepCount;
  ASSERT_GT(left, 0);

  Tap(game->_backButton->gameObject());
  Seconds(2.0f);
  grid = Current<LevelView>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Badges(*grid), std::vector<int>{0});

  // The same board, as if kept for another picture: no badge, and the level opens afresh.
  const engine::Files::Path path = BoardRecord::kFileName;
  nlohmann::json file = nlohmann::json::parse(*engine::Files::ReadText(path));
  file["boards"][0]["picture"] = "650x600:0000000000000000";
  ASSERT_TRUE(engine::Files::ReplaceAtomically(path, file.dump()));
  // Going out to the menu and in again makes the grid work out its marks with the changed record.
  Tap(grid->_modeButton->gameObject());
  Seconds(1.5f);
  grid = ToAnimalsGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(Badges(*grid).empty());
  Tap(grid->_levelButtons[0]->Btn()->gameObject());
  Seconds(5.0f);
  ASSERT_NE(GameManager::level->PuzzleGenerator, nullptr);
  // A resumed board would come back with the same count as when it was left.
  EXPECT_GT(GameManager::level->StepCount, left);
  // Opening the level must also drop the record that no longer fits.
  EXPECT_FALSE(BoardRecords::Has(ANIMALS, 0));
}

}  // namespace
