// The start-up screens: the splash (start count, first coins, version, language, the move to
// the landing page) and the welcome pop-up (age group, privacy link, play).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "views/SplashView.h"
#include "views/WelcomeView.h"
#include "views/screen_fixture.h"

namespace {

using ::testing::ElementsAre;

// Drives two start-up screens through a simulated app and checks saved data, text, sprites and the
// order of lifecycle calls in a journal. The splash tests call StartApp themselves, and a repeated
// call stands for a later launch: the saved data carries over, while splash points at the newest
// screen. The pop-up tests get their screen from SetUp, which also empties the journal, so what
// they read there comes from their own taps.
class SplashTest : public testscreens::ScreenTest {
 protected:
  void StartApp() {
    Start({{LANDING, FULL, "Landing"}}, [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
      engine::GameObject* object = canvas.CreateChild("Splash");
      splash = object->AddComponent<SplashView>();
      splash->_versionText = AddText(*object, "Version");
      screens.push_back(splash);
    });
    Frames(1);
  }
  SplashView* splash = nullptr;
};

TEST_F(SplashTest, TheFirstStartGivesTenCoinsAndLaterStartsOnlyCount) {
  StartApp();
  EXPECT_EQ(Data().coins, 10);
  EXPECT_EQ(Data().timesPlayed, 1);
  // Three differs from the starting gift, so a second gift would show as 10 or 13 after the
  // restart.
  Data().coins = 3;  // spent during the first run

  StartApp();
  EXPECT_EQ(Data().coins, 3);
  EXPECT_EQ(Data().timesPlayed, 2);
  StartApp();
  EXPECT_EQ(Data().timesPlayed, 3);
}

TEST_F(SplashTest, ShowsTheVersionAndLoadsTheSavedLanguage) {
  StartApp();
  EXPECT_EQ(splash->_versionText->text, std::string("v") + PB_VERSION);
  EXPECT_EQ(GameManager::local->GetLocalizedValue("yes"), "Yes");
  EXPECT_EQ(splash->_versionText->font, latin);

  // The language is changed between two starts; StartApp then replaces splash, so the font check
  // below reads the new screen's text.
  Data().language = russian;
  StartApp();
  EXPECT_EQ(GameManager::local->GetLocalizedValue("grown_up"), "Для взрослых");
  EXPECT_EQ(splash->_versionText->font, cyrillic);
}

TEST_F(SplashTest, OpensTheLandingPageAfterFiveSecondsOnceWhatLoadsBehindItIsDone) {
  StartApp();
  int finished = 0;
  bool finishedBeforeTheLanding = false;
  splash->_finishLoading = [&] {
    ++finished;
    // Reading the journal also empties it. Had the landing page loaded first, its entry would be
    // taken here, the flag would stay false and the later check for Landing.Load would fail too.
    finishedBeforeTheLanding = TakeJournal().empty();
  };
  Frames(47);  // 4.8 s after the first frame
  EXPECT_THAT(TakeJournal(), ::testing::IsEmpty());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(GameManager::view->CurrentView(), splash);
  // StartApp's frame and the 47 above make 48, or 4.8 s at 0.1 s a frame; three more reach 5.1 s
  // and pass the five-second mark.
  Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(finishedBeforeTheLanding);
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing.Load"));
  Slide();
  EXPECT_THAT(TakeJournal(), ElementsAre("Landing.Ready"));
  EXPECT_FALSE(splash->gameObject()->ActiveSelf());
}

class WelcomeTest : public testscreens::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Start({{MODE, FULL, "Mode"}}, [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
      engine::GameObject* object = canvas.CreateChild("Welcome");
      welcome = object->AddComponent<WelcomeView>();
      welcome->_privacyPolicyURL = "https://example.org/privacy";
      welcome->_privacyPolicyButton = AddButton(*object, "Privacy");
      welcome->_playButton = AddButton(*object, "Play");
      welcome->_checkBoxOn = on;
      welcome->_checkBoxOff = off;
      for (const char* name : {"Age0", "Age1", "Age2"}) {
        engine::Button* button = AddButton(*object, name);
        // The position in _ageButtons is the age group the tests expect a tap to save: index 2
        // saves 2. The tick box is the button's own image.
        welcome->_ageButtons.push_back({button->gameObject()->GetComponent<engine::Image>(), button});
      }
      welcome->_labels = {{AddText(*object, "PlayLabel"), "play"}};
      screens.push_back(welcome);
    });
    OpenFull(MODE);
    GameManager::local->LoadLocalizedText("english.json");
    GameManager::view->LoadView(WELCOME);
    TakeJournal();
  }
  // Returns bare pointers in age order, so a test compares which sprite is shown. Both sprites
  // have the same size, and only their identity tells on from off.
  std::vector<engine::Sprite*> Boxes() const {
    std::vector<engine::Sprite*> boxes;
    for (const WelcomeView::AgeButtons& entry : welcome->_ageButtons) boxes.push_back(entry.image->sprite.get());
    return boxes;
  }
  WelcomeView* welcome = nullptr;
  std::shared_ptr<engine::Sprite> on = engine::Sprite::Create(engine::Texture::Create(2, 2));
  std::shared_ptr<engine::Sprite> off = engine::Sprite::Create(engine::Texture::Create(2, 2));
};

TEST_F(WelcomeTest, TappingAnAgeSavesItAndTicksOnlyItsBox) {
  EXPECT_THAT(Boxes(), ElementsAre(on.get(), off.get(), off.get())) << "the default age group is ticked";
  EXPECT_EQ(welcome->_labels[0].text->text, "Play");
  welcome->_ageButtons[2].button->onClick.Invoke();
  EXPECT_EQ(Data().age_group, 2);
  EXPECT_THAT(Boxes(), ElementsAre(off.get(), off.get(), on.get()));
  welcome->_ageButtons[0].button->onClick.Invoke();
  EXPECT_EQ(Data().age_group, 0);
  EXPECT_THAT(Boxes(), ElementsAre(on.get(), off.get(), off.get()));
}

TEST_F(WelcomeTest, PrivacyOpensTheLinkWithoutTheGateAndPlayReloadsTheMenu) {
  welcome->_privacyPolicyButton->onClick.Invoke();
  EXPECT_THAT(device.openedLinks, ElementsAre("https://example.org/privacy"));
  EXPECT_EQ(GameManager::view->CurrentView(), welcome) << "the link leaves the pop-up open";

  welcome->_playButton->onClick.Invoke();
  // Both entries are there without a frame in between, so the tap itself finishes the reload
  // instead of waiting for a slide.
  EXPECT_THAT(TakeJournal(), ElementsAre("Mode.Load", "Mode.Ready"));
  EXPECT_FALSE(welcome->gameObject()->ActiveSelf());
}

}  // namespace
