// The road of a new player, with the pointer only, through the real interface scene: the
// splash, the landing page, the mode menu, the level grid, the game screen, every piece dragged
// home, the level recorded as completed and its reward collected.
#include <gtest/gtest.h>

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
#include "family/LandingPageView.h"
#include "jigsaw/GameEndView.h"
#include "jigsaw/GameView.h"
#include "jigsaw/PieceMover.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "progress/LevelManager.h"
#include "views/LevelUI.h"
#include "views/LevelView.h"
#include "views/ModeView.h"

namespace {

constexpr float kFrame = 0.05f;

glm::vec2 Centre(engine::GameObject* object) {
  auto c = object->Rect().WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class Road {
 public:
  Road() {
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScopedLogEcho quietLog;
    // No content server: the built-in pictures are enough for the first level.
    app::Settings settings = app::Settings::Load();
    settings.Set("contentServerBaseUrl", "");
    ui = std::make_unique<app::Interface>(harness.world(), settings, glm::ivec2{1920, 1080});
  }
  ~Road() {
    ui.reset();
    harnessOwner.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }
  void Seconds(float seconds) { harness.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  void Tap(engine::GameObject* object) { harness.Tap(Centre(object)); }
  template <typename T>
  T* Current() const {
    return dynamic_cast<T*>(GameManager::view->CurrentView());
  }
  // Closes whatever pop-up the menu opened by itself on a first visit (welcome, daily reward).
  void DismissPopUps() {
    for (int i = 0; i < 3 && !Current<ModeView>(); ++i) {
      GameManager::view->RemovePopUpView(true);
      Seconds(1.0f);
    }
  }

  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  std::unique_ptr<engine::Harness> harnessOwner = std::make_unique<engine::Harness>(1920, 1080, kFrame);
  engine::Harness& harness = *harnessOwner;
  std::unique_ptr<app::Interface> ui;
};

TEST(Road, FromTheSplashToACollectedRewardWithThePointerOnly) {
  Road road;
  road.Seconds(6.5f);  // the splash, then the landing page slides in
  auto* landing = road.Current<LandingPageView>();
  ASSERT_NE(landing, nullptr);
  EXPECT_EQ(GameManager::data->gameData.coins, 10);  // the first start's coins

  road.Tap(landing->_playButton->gameObject());
  road.Seconds(1.5f);
  road.DismissPopUps();
  auto* menu = road.Current<ModeView>();
  ASSERT_NE(menu, nullptr);

  road.Tap(menu->_modeButtons[ANIMALS].button->gameObject());
  road.Seconds(1.5f);
  auto* grid = road.Current<LevelView>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(GameManager::level->CurrentMode, ANIMALS);
  ASSERT_FALSE(grid->_levelButtons.empty());

  road.Tap(grid->_levelButtons[0]->Btn()->gameObject());
  road.Seconds(5.0f);  // the game screen, its scene two seconds later, the scatter
  ASSERT_NE(road.Current<GameView>(), nullptr);
  PuzzleGenerator_Runtime* generator = GameManager::level->PuzzleGenerator;
  ASSERT_NE(generator, nullptr);
  const int pieces = GameManager::level->StepCount;
  ASSERT_GT(pieces, 0);

  const float cellW =
      static_cast<float>(generator->image->Width()) / generator->cols * 100.0f / generator->pixelsPerUnit;
  const float cellH =
      static_cast<float>(generator->image->Height()) / generator->rows * 100.0f / generator->pixelsPerUnit;
  for (int dragged = 0; dragged < pieces && GameManager::level->StepCount > 0; ++dragged) {
    PieceMover* front = nullptr;
    for (std::size_t i = 0; i < generator->puzzleRect->ChildCount(); ++i) {
      auto* mover = generator->puzzleRect->Child(i)->GetComponent<PieceMover>();
      if (mover && !mover->isFixed) front = mover;
    }
    ASSERT_NE(front, nullptr);
    const glm::vec2 from = front->rectTransform->LocalPointToScreenPoint({cellW * 0.5f, -cellH * 0.5f});
    const glm::vec4 home =
        front->gameObject()->Parent()->Rect().WorldMatrix() * glm::vec4(front->tileSetPos, 0.0f, 1.0f);
    road.harness.Drag(from, from + glm::vec2(home) - glm::vec2(front->rectTransform->WorldPosition()), 4);
  }
  EXPECT_EQ(GameManager::level->StepCount, 0);
  road.Seconds(0.5f);
  EXPECT_TRUE(GameManager::level->completionProgress.modesCompletion[ANIMALS].levelCompleted[0]);

  // Two seconds later the reward of a first completion: 5 coins, collected with a tap.
  road.Seconds(2.0f);
  auto* reward = road.Current<GameEndView>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(GameManager::data->gameData.coins, 15);
  road.Tap(reward->_collectButton->gameObject());
  road.Seconds(3.5f);  // coins fly, the counter lands, the picker opens
  EXPECT_EQ(road.Current<GameEndView>(), nullptr);
  EXPECT_EQ(GameManager::data->gameData.coins, 15);
}

}  // namespace
