// The back key (Escape, Android's back button) on the real interface: per screen, it does what
// that screen's back or close button does, with the button's feedback.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/audio/Audio.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/silent_wav.h"
#include "family/GrownUpPopup.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace {

TEST(BackKeyTest, EachScreenDoesWhatItsBackOrCloseButtonDoes) {
  engine::Files::Delete(DataManager::SaveFilePath());
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  {
    engine::Harness harness(1920, 1080, 0.1f);
    engine::ScopedLogEcho quietLog;
    app::Interface ui(harness.world(), app::Settings::Load(), {1920, 1080});
    harness.Frames(10);
    ViewManager& views = *GameManager::view;
    auto* gate = GameManager::Instance->grownUpPanel;
    ASSERT_NE(gate, nullptr);
    auto open = [&](EView view) {
      views.LoadView(view);
      harness.Frames(10);
    };
    auto current = [&] { return views.CurrentView() ? views.CurrentView()->View() : SPLASH; };

    // The splash has no way back: the key does nothing there.
    ASSERT_EQ(current(), SPLASH);
    harness.app().NotifyBack();
    harness.Frames(2);
    EXPECT_EQ(current(), SPLASH);

    GameManager::data->gameData.showWelcome = false;
    GameManager::data->gameData.timesPlayed = 5;
    GameManager::daily->CheckDailyBonus();  // today's bonus taken: the menu opens no reward
    GameManager::level->CurrentMode = FANTASY;
    const struct Case {
      const char* name;
      std::function<void()> setUp;
      EView then;
      bool popUpClosed;  // the screen under a pop-up is current again
    } cases[] = {
        {"landing opens the quit question", [&] { open(LANDING); }, QUIT, false},
        {"quit question: no",
         [&] {
           open(LANDING);
           open(QUIT);
         },
         LANDING, true},
        {"menu to the landing page", [&] { open(MODE); }, LANDING, false},
        {"grid to the menu",
         [&] {
           open(MODE);
           open(LEVEL);
         },
         MODE, false},
        {"game to the grid",
         [&] {
           open(LEVEL);
           GameManager::level->LoadLevel(0, engine::Sprite::Create(engine::Texture::Create(65, 60)));
           harness.Frames(10);
         },
         LEVEL, false},
        {"picker close over the finished game",
         [&] {
           open(LEVEL);
           GameManager::level->LoadLevel(0, engine::Sprite::Create(engine::Texture::Create(65, 60)));
           harness.Frames(10);
           open(NEXT_PUZZLE);
         },
         GAME, true},
        {"welcome play",
         [&] {
           open(MODE);
           open(WELCOME);
         },
         MODE, true},
        {"settings close",
         [&] {
           open(MODE);
           open(SETTINGS);
         },
         MODE, true},
        {"language select",
         [&] {
           open(MODE);
           open(LANGUAGE);
         },
         MODE, true},
        {"rate later",
         [&] {
           open(MODE);
           open(RATE);
         },
         MODE, true},
        {"unlock close",
         [&] {
           open(LEVEL);
           open(UNLOCK);
         },
         LEVEL, true},
        {"delete no",
         [&] {
           open(LEVEL);
           open(DELETE);
         },
         LEVEL, true},
        {"photo import close",
         [&] {
           open(LEVEL);
           open(GALLERY_CAMERA);
         },
         LEVEL, true},
    };
    // A long click, so that a loaded machine cannot let it end before it is looked at.
    GameManager::aud->defaultButtonSound = engine::AudioClip::FromMemory(testaudio::SilentWav(5.0), "click");
    engine::AudioSource* click = GameManager::aud->asForButtons;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      GameManager::Instance->gameLoadTimes = 0;  // the menu's own rate request stays away
      c.setUp();
      const EView before = current();
      click->Stop();
      harness.app().NotifyBack();
      EXPECT_TRUE(click->IsPlaying()) << "the button's click";
      harness.Frames(10);
      EXPECT_EQ(current(), c.then);
      if (c.popUpClosed) {
        EXPECT_FALSE(views.GetView(before)->gameObject()->ActiveSelf());
      }
      while (views.CurrentView() && views.CurrentView()->Type() == POPUP) views.RemovePopUpView(false);
    }

    // The rate question's later keeps the request; the gate closes without running its action.
    EXPECT_TRUE(GameManager::data->gameData.showRateUs);
    GameManager::Instance->gameLoadTimes = 0;
    open(MODE);
    bool ran = false;
    ASSERT_TRUE(GrownUpPopup::AskGrownUp([&] { ran = true; }));
    harness.Frames(2);
    harness.app().NotifyBack();
    harness.Frames(2);
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_FALSE(ran);
    EXPECT_EQ(current(), MODE) << "only the gate closed";

    // While a full screen slides in, the key waits for it.
    views.LoadView(LEVEL);
    harness.Frames(2);
    harness.app().NotifyBack();
    harness.Frames(10);
    EXPECT_EQ(current(), LEVEL);
  }
}

}  // namespace
