// The mode menu and the daily reward pop-up as laid out in the interface scene, at 16:9 and
// 4:3: an entry for every mode at its own index, every shown button large enough for a small
// finger and on screen, real taps reaching the packs. With PB_SCREENSHOT_DIR set, both are
// saved there in English and Russian.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "content/DownloadManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progress/DailyRewardView.h"
#include "progress/LevelManager.h"
#include "ui_walk.h"
#include "views/ModeView.h"

namespace {

using testui::ForEachShown;

template <typename T>
T* FindShown(engine::GameObject* root) {
  T* found = nullptr;
  ForEachShown(root, [&](engine::GameObject* object) {
    if (!found) found = object->GetComponent<T>();
  });
  return found;
}

TEST(MenuLayoutTest, EveryModeHasItsEntryAndEveryButtonIsLargeAndOnScreen) {
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    engine::ScopedDeviceServices useDevice{device};
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      std::unique_ptr<app::Interface> ui;
      {
        engine::ScopedLogEcho quietLog;
        ui = std::make_unique<app::Interface>(harness.world(), app::Settings::Load(),
                                              glm::ivec2{size.width, size.height});
      }
      harness.Frames(2);
      GameManager::data->gameData.dailyBonusTime = "";
      GameManager::data->gameData.showWelcome = false;
      GameManager::download->dailyRewardTexture = engine::Texture::Create(600, 420);

      GameManager::view->LoadView(MODE);
      harness.Frames(10);
      auto* menu = dynamic_cast<ModeView*>(GameManager::view->CurrentFullView);
      ASSERT_NE(menu, nullptr);
      ASSERT_EQ(menu->_modeButtons.size(), static_cast<std::size_t>(kModeCount));
      for (int mode = 0; mode < kModeCount; ++mode) EXPECT_EQ(menu->_modeButtons[mode].modeType, mode);

      const float scale = engine::Canvas::ScaleFactor({size.width, size.height}, {1920, 1080},
                                                      GameManager::ScreenBlend(size.width, size.height));
      auto checkTargets = [&](engine::GameObject* root, const char* what) {
        int buttons = 0;
        ForEachShown(root, [&](engine::GameObject* object) {
          if (!object->GetComponent<engine::Button>()) return;
          ++buttons;
          auto c = object->Rect().WorldCorners();
          EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y) / scale, 90.0f) << what << ": " << object->Name();
          EXPECT_GE(c[0].x, 0.0f) << what << ": " << object->Name();
          EXPECT_GE(c[0].y, 0.0f) << what << ": " << object->Name();
          EXPECT_LE(c[2].x, size.width) << what << ": " << object->Name();
          EXPECT_LE(c[2].y, size.height) << what << ": " << object->Name();
        });
        EXPECT_GT(buttons, 10 * (what[0] == 'm')) << what;
      };
      auto shot = [&](const std::string& name) {
        const char* dir = std::getenv("PB_SCREENSHOT_DIR");
        if (!dir) return;
        const std::string lang(GetLanguageName(GameManager::data->gameData.language));
        EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/" + name + "_" + lang + "_" + size.name + ".png"));
      };

      // The first visit of the day opens the daily reward over the menu.
      auto* daily = dynamic_cast<DailyRewardView*>(GameManager::view->CurrentView());
      ASSERT_NE(daily, nullptr);
      harness.Frames(5);  // its card rises into place
      checkTargets(daily->gameObject(), "daily");
      shot("daily_reward");
      daily->_closeButton->onClick.Invoke();
      harness.Frames(2);
      for (LanguageFiles lang : {english, russian}) {
        GameManager::data->gameData.language = lang;
        GameManager::local->LoadLocalizedText(GetLanguageFileName(lang));
        menu->OnViewLoad();
        harness.Frames(1);
        checkTargets(menu->gameObject(), "menu");
        shot("mode_menu");
      }
      // No big button that does nothing: the pencil of a drawing game that does not exist
      // stays hidden, and the two shortcuts stand apart about the middle.
      EXPECT_FALSE(menu->_drawGameButton->gameObject()->ActiveInHierarchy());
      const auto photos = menu->_uploadPhotoButton->gameObject()->Rect().WorldCorners();
      const auto builder = menu->_puzzleImageButton->gameObject()->Rect().WorldCorners();
      EXPECT_LT(photos[2].x, builder[0].x);
      EXPECT_NEAR((photos[0].x + builder[2].x) / 2, size.width / 2.0f, 1.0f);
      // A real tap on the space pack opens its grid.
      auto c = menu->_modeButtons[SPACE].button->gameObject()->Rect().WorldCorners();
      harness.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
      EXPECT_EQ(GameManager::level->CurrentMode, SPACE);
    }
    engine::Files::Delete(DataManager::SaveFilePath());
  }
}

}  // namespace
