// The motion and the safe area of the interface scene: a pop-up's card grows into place each
// time it opens (also after a close in the middle of its entry), the daily reward's card rises
// from below the screen, and on a screen whose safe area is smaller than the window (a notch,
// rounded corners) every control of every full screen stays inside it while the backgrounds
// still cover the whole window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/DailyRewardView.h"
#include "progress/LevelManager.h"
#include "ui_walk.h"

namespace {

class InterfaceMotion : public ::testing::Test {
 protected:
  void Start(int width, int height, engine::SafeArea safeArea = {}) {
    engine::Files::Delete(DataManager::SaveFilePath());
    device.safeArea = safeArea;
    harness = std::make_unique<engine::Harness>(width, height, 0.05f);
    quietLog.emplace();
    ui = std::make_unique<app::Interface>(harness->world(), app::Settings::Load(), glm::ivec2{width, height});
    harness->Frames(2);
    GameManager::data->gameData.showWelcome = false;
    GameManager::download->dailyRewardTexture = engine::Texture::Create(600, 420);
  }
  void TearDown() override {
    ui.reset();
    harness.reset();
    quietLog.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }
  void Seconds(float s) { harness->Frames(static_cast<int>(s / 0.05f + 0.5f)); }
  engine::GameObject* Card(EView view) { return GameManager::view->GetView(view)->gameObject()->Find("Card"); }

  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  std::unique_ptr<engine::Harness> harness;
  std::optional<engine::ScopedLogEcho> quietLog;  // from the interface's start to the harness's end
  std::unique_ptr<app::Interface> ui;
};

TEST_F(InterfaceMotion, APopUpsCardGrowsIntoPlaceEachTimeItOpens) {
  Start(1920, 1080);
  GameManager::data->gameData.dailyBonusTime = "";
  GameManager::view->LoadView(MODE);
  Seconds(1.5f);

  // The daily reward opened over the menu by itself: its card rises from below the screen.
  auto* daily = dynamic_cast<DailyRewardView*>(GameManager::view->CurrentView());
  ASSERT_NE(daily, nullptr);
  engine::GameObject* dailyCard = daily->gameObject()->Find("Card");
  EXPECT_FLOAT_EQ(dailyCard->Rect().anchoredPosition.y, 0.0f) << "at rest once risen";
  daily->_closeButton->onClick.Invoke();
  harness->Frames(1);
  GameManager::view->LoadView(DAILY_REWARD);
  harness->Frames(1);
  EXPECT_LT(dailyCard->Rect().WorldCorners()[2].y, 540.0f) << "its top still in the lower half";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(dailyCard->Rect().anchoredPosition.y, 0.0f);
  GameManager::view->RemovePopUpView(false);
  harness->Frames(1);

  engine::GameObject* card = Card(SETTINGS);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    GameManager::view->LoadView(SETTINGS);
    harness->Frames(1);
    const float growing = card->Rect().localScale.x;
    EXPECT_GT(growing, 0.55f);
    EXPECT_LT(growing, 0.95f);
    if (visit == 0) {
      // Closed in the middle of its entry: the next opening starts from the same resting scale.
      GameManager::view->RemovePopUpView(false);
      harness->Frames(1);
      EXPECT_FLOAT_EQ(card->Rect().localScale.x, 1.0f);
      continue;
    }
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(card->Rect().localScale.x, 1.0f);
  }
}

struct Box {
  glm::vec2 min, max;
};
Box ScreenBox(const engine::GameObject* object) {
  const auto c = object->Rect().WorldCorners();
  return {glm::min(glm::vec2(c[0]), glm::vec2(c[2])), glm::max(glm::vec2(c[0]), glm::vec2(c[2]))};
}

TEST_F(InterfaceMotion, FullScreensKeepTheirControlsInsideASafeAreaSmallerThanTheWindow) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    // A notch on the left, rounded corners at the top and bottom.
    const engine::SafeArea safe{120.0f, 40.0f, static_cast<float>(size.width) - 180.0f,
                                static_cast<float>(size.height) - 90.0f};
    Start(size.width, size.height, safe);
    struct Screen {
      EView view;
      const char* name;
    };
    for (const Screen screen : {Screen{SPLASH, "splash"}, Screen{LANDING, "landing"}, Screen{MODE, "menu"},
                                Screen{LEVEL, "level"}, Screen{GAME, "game"}}) {
      SCOPED_TRACE(screen.name);
      GameManager::level->CurrentMode = FANTASY;
      if (screen.view == GAME)
        GameManager::level->LoadLevel(0, engine::Sprite::Create(engine::Texture::Create(650, 600), glm::vec2(0.0f)));
      else
        GameManager::view->LoadView(screen.view);
      Seconds(1.2f);
      engine::GameObject* root = GameManager::view->GetView(screen.view)->gameObject();
      ASSERT_TRUE(root->ActiveInHierarchy());
      int controls = 0;
      testui::ForEachShown(root, [&](engine::GameObject* object) {
        if (!object->GetComponent<engine::Button>() && !object->GetComponent<engine::Text>()) return;
        ++controls;
        const Box box = ScreenBox(object);
        EXPECT_GE(box.min.x, safe.x - 0.5f) << object->Name();
        EXPECT_GE(box.min.y, safe.y - 0.5f) << object->Name();
        EXPECT_LE(box.max.x, safe.x + safe.width + 0.5f) << object->Name();
        EXPECT_LE(box.max.y, safe.y + safe.height + 0.5f) << object->Name();
      });
      EXPECT_GT(controls, 0);
      // The background still fills the window, notch included.
      const Box background = ScreenBox(root->Find("Background"));
      EXPECT_LE(background.min.x, 0.5f);
      EXPECT_LE(background.min.y, 0.5f);
      EXPECT_GE(background.max.x, size.width - 0.5f);
      EXPECT_GE(background.max.y, size.height - 0.5f);
    }
    TearDown();
  }
}

}  // namespace
